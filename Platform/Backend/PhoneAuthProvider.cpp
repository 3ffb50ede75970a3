/*
 * Asks the server to text a code and reports progress through the listener, not through a task.
 * One job sends the request and then calls either VerificationFailed, or CodeSent followed by a
 * delayed CodeAutoRetrievalTimeOut. The listener is moved into the job and copied into the delayed
 * call, so the caller need not keep it.
 */
#include "Platform/Backend/PhoneAuthProvider.h"

#include "Platform/Backend/Auth.h"
#include "Platform/Backend/BackendApp.h"
#include "Platform/Backend/BackendError.h"

namespace Platform::Backend {

namespace {

template <class Handler, class... Args>
void Call(const Handler& handler, Args&&... args)
{
    if (handler) {
        handler(std::forward<Args>(args)...);
    }
}

} // namespace

PhoneAuthProvider PhoneAuthProvider::GetInstance(const Auth& auth) { return PhoneAuthProvider(auth.App()); }

void PhoneAuthProvider::VerifyPhoneNumber(const PhoneAuthOptions& options, PhoneVerificationListener listener) const
{
    // A negative time-out counts as zero: -5 becomes 0 ms.
    const auto timeout = std::chrono::milliseconds(std::max<std::int64_t>(0, options.TimeoutInMilliseconds));
    _app->Run([phone = options.PhoneNumber, timeout, listener = std::move(listener)](BackendApp& app) {
        std::string verificationId;
        try {
            const HttpTransport::Response response = app.Transport().Send("POST", "/v1/auth/phone/send", nlohmann::ordered_json{{"phoneNumber", phone}});
            if (response.status != 200) {
                std::rethrow_exception(HttpTransport::ErrorOf(response, "AuthError"));
            }
            verificationId = response.body.value("verificationId", std::string());
            if (verificationId.empty()) {
                throw BackendError("AuthError", "the server's phone verification reply is incomplete");
            }
        } catch (const std::exception& error) {
            Call(listener.VerificationFailed, std::string(error.what()));
            return;
        }
        // Outside the try block, so an exception from this handler is not reported as a failed
        // verification.
        Call(listener.CodeSent, verificationId, ForceResendingToken{});
        // Scheduled only after CodeSent has returned.
        app.RunLater(timeout, [listener, verificationId] { Call(listener.CodeAutoRetrievalTimeOut, verificationId); });
    }).Forget();
}

Credential PhoneAuthProvider::GetCredential(const std::string& verificationId, const std::string& smsCode)
{
    return Credential::Phone(verificationId, smsCode);
}

} // namespace Platform::Backend
