/*
 * Turns the store's callbacks into a referrer text or none. An atomic flag settles which callback
 * goes ahead; that one passes its outcome to the result callback on the thread it is running on.
 * Despite the name DispatchOnMain, moving to the main thread is left to that result callback.
 */
#include "Backend/ReferrerStateListener.h"

#include "Engine/Base/Log.h"

#include <exception>

namespace Kelvaro::Backend {

namespace {

constexpr int ResponseOk = 0;

} // namespace

ReferrerStateListener::ReferrerStateListener(std::shared_ptr<Platform::Android::InstallReferrerClient> client, ResultCallback onResult)
    : _client(std::move(client)), _onResult(std::move(onResult))
{
}

void ReferrerStateListener::onInstallReferrerSetupFinished(int responseCode)
{
    // test_and_set returns the earlier value, so the first caller sees false and goes on; a later
    // or concurrent one sees true and leaves.
    if (_consumed.test_and_set()) {
        return;
    }
    try {
        if (responseCode == ResponseOk) {
            DispatchOnMain(_client->GetInstallReferrer().GetInstallReferrer());
        } else {
            Engine::Log::Warning("[InstallReferrer] setup finished with code " + std::to_string(responseCode) + " — no referrer available.");
            DispatchOnMain(std::nullopt);
        }
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("[InstallReferrer] setup callback threw: ") + error.what());
        DispatchOnMain(std::nullopt);
    }
    // Comes after the referrer was read, which needs the open connection; a disconnect reported
    // from here on finds the flag set and is ignored.
    EndConnectionQuietly();
}

void ReferrerStateListener::onInstallReferrerServiceDisconnected()
{
    if (_consumed.test_and_set()) {
        return;
    }
    Engine::Log::Warning("[InstallReferrer] service disconnected before delivering referrer.");
    DispatchOnMain(std::nullopt);
}

void ReferrerStateListener::DispatchOnMain(std::optional<std::string> raw) const
{
    if (_onResult) {
        _onResult(std::move(raw));
    }
}

void ReferrerStateListener::EndConnectionQuietly() const
{
    try {
        if (_client) {
            _client->EndConnection();
        }
    } catch (...) {
        // The connection is done with either way.
    }
}

} // namespace Kelvaro::Backend
