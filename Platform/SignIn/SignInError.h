#pragma once

#include <stdexcept>
#include <string>

namespace Platform::SignIn {

// A sign-in that did not end with an account: cancelled by the player, or failed.
class SignInError : public std::runtime_error {
public:
    enum class Status { Canceled, Failed };

    SignInError(Status status, const std::string& message) : std::runtime_error(message), _status(status) {}

    Status GetStatus() const { return _status; }

private:
    Status _status;
};

} // namespace Platform::SignIn
