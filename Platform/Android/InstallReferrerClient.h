#pragma once

#include "Platform/Android/InstallReferrerSettings.h"
#include "Platform/Android/InstallReferrerStateListener.h"
#include "Platform/Android/ReferrerDetails.h"

#include <memory>
#include <mutex>

namespace Platform::Android {

// Stand-in for the store's install-referrer client. A connection answers on a thread of its own
// after a short delay, as the store's service does, with what the settings say.
class InstallReferrerClient {
public:
    class Builder {
    public:
        // Throws std::runtime_error when the service is not available.
        std::shared_ptr<InstallReferrerClient> Build() const;
    };

    static Builder NewBuilder();

    static void Configure(InstallReferrerSettings settings);
    static InstallReferrerSettings Settings();

    // Returns at once; the listener hears back on another thread.
    void StartConnection(std::shared_ptr<InstallReferrerStateListener> listener);
    // Throws std::runtime_error when the settings make the details unreadable or not connected.
    ReferrerDetails GetInstallReferrer() const;
    void EndConnection();
    bool IsConnected() const;

private:
    explicit InstallReferrerClient(InstallReferrerSettings settings) : _settings(std::move(settings)) {}

    static std::mutex& SettingsLock();
    static InstallReferrerSettings& StoredSettings();

    const InstallReferrerSettings _settings;
    mutable std::mutex _lock;
    bool _connected = false;
};

} // namespace Platform::Android
