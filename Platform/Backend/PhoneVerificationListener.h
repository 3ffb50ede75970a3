#pragma once

#include "Platform/Backend/Credential.h"
#include "Platform/Backend/PhoneAuthOptions.h"

#include <functional>
#include <string>

namespace Platform::Backend {

// The four answers of a phone verification, called on the backend worker thread. A handler
// left empty is skipped.
struct PhoneVerificationListener {
    // The provider made the credential itself (the code was read off the device).
    std::function<void(const Credential&)> VerificationCompleted;
    std::function<void(const std::string& error)> VerificationFailed;
    std::function<void(const std::string& verificationId, const ForceResendingToken&)> CodeSent;
    // The wait for reading the code off the device is over; the code must be typed.
    std::function<void(const std::string& verificationId)> CodeAutoRetrievalTimeOut;
};

} // namespace Platform::Backend
