/*
 * Simulates a store connection from settings held for the whole process. Building a client copies
 * those settings, so a later Configure reaches the next client and not one already built.
 * StartConnection sets the connected flag and answers the listener from a detached thread; the
 * details can be read from then until EndConnection. One lock guards the shared settings, and each
 * client has its own for the flag.
 */
#include "Platform/Android/InstallReferrerClient.h"

#include <chrono>
#include <stdexcept>
#include <thread>

namespace Platform::Android {

namespace {

constexpr auto AnswerDelay = std::chrono::milliseconds(30);

} // namespace

std::mutex& InstallReferrerClient::SettingsLock()
{
    // Built on first use, so the lock exists even when another file's static initialiser calls
    // Configure.
    static std::mutex lock;
    return lock;
}

InstallReferrerSettings& InstallReferrerClient::StoredSettings()
{
    static InstallReferrerSettings settings;
    return settings;
}

void InstallReferrerClient::Configure(InstallReferrerSettings settings)
{
    const std::lock_guard guard(SettingsLock());
    StoredSettings() = std::move(settings);
}

InstallReferrerSettings InstallReferrerClient::Settings()
{
    const std::lock_guard guard(SettingsLock());
    return StoredSettings();
}

InstallReferrerClient::Builder InstallReferrerClient::NewBuilder() { return {}; }

std::shared_ptr<InstallReferrerClient> InstallReferrerClient::Builder::Build() const
{
    InstallReferrerSettings settings = Settings();
    if (!settings.serviceAvailable) {
        throw std::runtime_error("the install-referrer service is not available on this device");
    }
    // The constructor is private, which std::make_shared could not reach.
    return std::shared_ptr<InstallReferrerClient>(new InstallReferrerClient(std::move(settings)));
}

void InstallReferrerClient::StartConnection(std::shared_ptr<InstallReferrerStateListener> listener)
{
    {
        const std::lock_guard guard(_lock);
        // Set before the thread starts, so a listener that reads the details inside its callback
        // finds the client connected.
        _connected = !_settings.disconnectBeforeSetup;
    }
    // Detached like the store's binder thread; the listener keeps what it needs alive.
    std::thread([listener = std::move(listener), settings = _settings] {
        // The thread holds copies of the listener and settings, not this, so the client may be
        // destroyed during the wait.
        std::this_thread::sleep_for(AnswerDelay);
        if (settings.disconnectBeforeSetup) {
            listener->onInstallReferrerServiceDisconnected();
        } else {
            listener->onInstallReferrerSetupFinished(settings.responseCode);
        }
    }).detach();
}

ReferrerDetails InstallReferrerClient::GetInstallReferrer() const
{
    const std::lock_guard guard(_lock);
    if (!_connected) {
        throw std::runtime_error("the install-referrer client is not connected");
    }
    if (!_settings.detailsReadable) {
        throw std::runtime_error("the install-referrer service failed to read the details");
    }
    return ReferrerDetails(_settings.referrer);
}

void InstallReferrerClient::EndConnection()
{
    const std::lock_guard guard(_lock);
    _connected = false;
}

bool InstallReferrerClient::IsConnected() const
{
    const std::lock_guard guard(_lock);
    return _connected;
}

} // namespace Platform::Android
