#pragma once

#include "Backend/PendingPhoneVerification.h"
#include "Engine/Tasks/TaskCompletionSource.h"
#include "Platform/Backend/PhoneVerificationListener.h"

#include <memory>

namespace Kelvaro::Backend {

// The four answers of one phone verification, as the account manager takes them on the backend's
// thread: a sent code or the retrieval time-out makes its id the pending one and completes the
// send; a failure fails it. The first of these decides the send; later ones still log and store.
// An automatically made credential is only logged: the player still types the code.
class PhoneVerificationCallbacks {
public:
    static Platform::Backend::PhoneVerificationListener For(std::shared_ptr<PendingPhoneVerification> pending, Engine::TaskCompletionSource<void> sent);
};

} // namespace Kelvaro::Backend
