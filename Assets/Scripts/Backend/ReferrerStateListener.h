#pragma once

#include "Platform/Android/InstallReferrerClient.h"
#include "Platform/Android/InstallReferrerStateListener.h"

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Kelvaro::Backend {

// Hears the store's answer for one referrer connection, on the store's thread, and hands on at
// most one result: the first of the two callbacks claims the listener.
class ReferrerStateListener : public Platform::Android::InstallReferrerStateListener {
public:
    using ResultCallback = std::function<void(std::optional<std::string> raw)>;

    ReferrerStateListener(std::shared_ptr<Platform::Android::InstallReferrerClient> client, ResultCallback onResult);

    void onInstallReferrerSetupFinished(int responseCode) override;
    void onInstallReferrerServiceDisconnected() override;

private:
    void DispatchOnMain(std::optional<std::string> raw) const;
    void EndConnectionQuietly() const;

    std::shared_ptr<Platform::Android::InstallReferrerClient> _client;
    ResultCallback _onResult;
    std::atomic_flag _consumed;
};

} // namespace Kelvaro::Backend
