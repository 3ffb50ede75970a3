/*
 * Builds the listener that ties a phone verification to the pending id and to the task of whoever
 * waits for the send. The lambdas hold their own copies of the shared pointer and the completion
 * source, so they can run after For has returned.
 */
#include "Backend/PhoneVerificationCallbacks.h"

#include "Engine/Base/Log.h"

#include <stdexcept>

namespace Kelvaro::Backend {

Platform::Backend::PhoneVerificationListener PhoneVerificationCallbacks::For(std::shared_ptr<PendingPhoneVerification> pending, Engine::TaskCompletionSource<void> sent)
{
    Platform::Backend::PhoneVerificationListener listener;
    listener.VerificationCompleted = [](const Platform::Backend::Credential&) {
        Engine::Log::Info("[AuthManager] phone verifyCompleted callback fired (cred ready, awaiting OTP entry to link)");
    };
    listener.VerificationFailed = [sent](const std::string& error) mutable {
        Engine::Log::Error("[AuthManager] phone verify failed: " + error);
        sent.TrySetException(std::make_exception_ptr(std::runtime_error(error)));
    };
    listener.CodeSent = [pending, sent](const std::string& verificationId, const Platform::Backend::ForceResendingToken&) mutable {
        // Stored before the send completes, so code resumed by the result already finds the id.
        pending->Store(verificationId);
        Engine::Log::Info("[AuthManager] OTP sent");
        sent.TrySetResult();
    };
    listener.CodeAutoRetrievalTimeOut = [pending, sent](const std::string& verificationId) mutable {
        pending->Store(verificationId);
        sent.TrySetResult();
    };
    return listener;
}

} // namespace Kelvaro::Backend
