#pragma once

#include "Platform/Backend/Credential.h"
#include "Platform/Backend/PhoneAuthOptions.h"
#include "Platform/Backend/PhoneVerificationListener.h"

#include <memory>

namespace Platform::Backend {

class Auth;
class BackendApp;

// Phone verification by SMS code. The server texts the code (in this build, to its SMS outbox);
// this device never reads it by itself, so a verification answers with the code sent (or a
// failure) and, once the retrieval time-out has passed, the time-out; never with a completed
// credential.
class PhoneAuthProvider {
public:
    static PhoneAuthProvider GetInstance(const Auth& auth);

    // Returns at once; the listener is called on the backend worker.
    void VerifyPhoneNumber(const PhoneAuthOptions& options, PhoneVerificationListener listener) const;

    static Credential GetCredential(const std::string& verificationId, const std::string& smsCode);

private:
    explicit PhoneAuthProvider(std::shared_ptr<BackendApp> app) : _app(std::move(app)) {}

    std::shared_ptr<BackendApp> _app;
};

} // namespace Platform::Backend
