#pragma once

#include <mutex>
#include <optional>
#include <string>

namespace Kelvaro::Backend {

// The verification id of the latest phone verification, kept in memory for the code entry. The
// provider's callbacks write it on the backend's thread and the main thread reads it, so it is
// guarded by a lock.
class PendingPhoneVerification {
public:
    void Store(std::string verificationId);
    // None while nothing is pending.
    std::optional<std::string> Get() const;
    // After a successful link or sign-in.
    void Clear();

private:
    mutable std::mutex _mutex;
    std::optional<std::string> _verificationId;
};

} // namespace Kelvaro::Backend
