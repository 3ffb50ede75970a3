#pragma once

namespace Platform::Android {

// The store's listener interface for a referrer connection; called on the store's own thread,
// never the main thread.
class InstallReferrerStateListener {
public:
    virtual ~InstallReferrerStateListener() = default;
    virtual void onInstallReferrerSetupFinished(int responseCode) = 0;
    virtual void onInstallReferrerServiceDisconnected() = 0;
};

} // namespace Platform::Android
