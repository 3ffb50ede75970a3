/*
 * Fetches the install referrer over a store connection and keeps it in the preferences. ReadAsync
 * starts the connection; the listener's result goes to EnqueueResult, which posts it, and the main
 * thread then runs DeliverLogged and Deliver. The checked flag is also set for a missing referrer
 * and for a failed start, so later calls answer at once without connecting.
 */
#include "Backend/PlayInstallReferrerReader.h"

#include "Backend/ReferrerStateListener.h"

#include "Engine/Base/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Tasks/MainThreadQueue.h"
#include "Platform/Android/InstallReferrerClient.h"
#include "Shared/ReferrerCode.h"

#include <exception>
#include <memory>
#include <utility>

namespace Kelvaro::Backend {

bool PlayInstallReferrerReader::AlreadyChecked() { return Engine::PlayerPrefs::GetInt(CheckedKey, 0) == 1; }

void PlayInstallReferrerReader::ReadAsync(Callback onComplete)
{
    // The answer here is none even when an earlier read stored a referrer; that one is found under
    // ReferrerKey.
    if (AlreadyChecked()) {
        if (onComplete) {
            onComplete(std::nullopt);
        }
        return;
    }
    try {
        StartConnection(onComplete);
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("[InstallReferrer] read failed: ") + error.what());
        // Saved before the callback, so a callback that throws does not bring the read back on the
        // next call.
        MarkChecked();
        if (onComplete) {
            onComplete(std::nullopt);
        }
    }
}

void PlayInstallReferrerReader::StartConnection(const Callback& onComplete)
{
    std::shared_ptr<Platform::Android::InstallReferrerClient> client = Platform::Android::InstallReferrerClient::NewBuilder().Build();
    // The listener keeps its own copy of the callback and shares the client, through which it
    // reads the referrer and ends the connection.
    auto listener = std::make_shared<ReferrerStateListener>(
        client, [onComplete](std::optional<std::string> raw) { EnqueueResult(std::move(raw), onComplete); });
    client->StartConnection(std::move(listener));
}

void PlayInstallReferrerReader::EnqueueResult(std::optional<std::string> raw, Callback callback)
{
    Engine::MainThreadQueue::Post([raw = std::move(raw), callback = std::move(callback)] { DeliverLogged(raw, callback); });
}

void PlayInstallReferrerReader::DeliverLogged(const std::optional<std::string>& raw, const Callback& callback)
{
    try {
        Deliver(raw, callback);
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[InstallReferrer] main-thread drain threw: ") + error.what());
    }
}

void PlayInstallReferrerReader::Deliver(const std::optional<std::string>& raw, const Callback& callback)
{
    // Flag and referrer go out in one save. An empty referrer is not stored, yet the callback
    // still gets it as an empty text, distinct from none.
    Engine::PlayerPrefs::SetInt(CheckedKey, 1);
    if (raw && !raw->empty()) {
        Engine::PlayerPrefs::SetString(ReferrerKey, *raw);
    }
    Engine::PlayerPrefs::Save();
    Engine::Log::Info("[InstallReferrer] read complete · raw='" + Engine::Log::Printable(raw.value_or("")) + "'");
    if (callback) {
        callback(raw);
    }
}

void PlayInstallReferrerReader::MarkChecked()
{
    Engine::PlayerPrefs::SetInt(CheckedKey, 1);
    Engine::PlayerPrefs::Save();
}

std::optional<std::string> PlayInstallReferrerReader::ParseReferrerUid(const std::optional<std::string>& raw)
{
    return raw ? Shared::ReferrerCode::InviterOf(*raw) : std::nullopt;
}

} // namespace Kelvaro::Backend
