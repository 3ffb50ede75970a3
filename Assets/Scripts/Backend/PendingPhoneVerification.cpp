/*
 * Holds one optional id behind a mutex: Store replaces the earlier id, Clear drops it, and Get
 * returns a copy made under the lock.
 */
#include "Backend/PendingPhoneVerification.h"

namespace Kelvaro::Backend {

void PendingPhoneVerification::Store(std::string verificationId)
{
    std::lock_guard lock(_mutex);
    _verificationId = std::move(verificationId);
}

std::optional<std::string> PendingPhoneVerification::Get() const
{
    std::lock_guard lock(_mutex);
    // An empty id counts as nothing pending, so a returned value is not empty.
    if (!_verificationId || _verificationId->empty()) {
        return std::nullopt;
    }
    return _verificationId;
}

void PendingPhoneVerification::Clear()
{
    std::lock_guard lock(_mutex);
    _verificationId.reset();
}

} // namespace Kelvaro::Backend
