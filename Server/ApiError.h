#pragma once

#include <stdexcept>
#include <string>

namespace Server {

// A refusal that a call answers with: the wire status name, its HTTP code and a message for the caller.
class ApiError : public std::runtime_error {
public:
    enum class Status { InvalidArgument, Unauthenticated, PermissionDenied, NotFound, AlreadyExists, ResourceExhausted, FailedPrecondition, Internal };

    ApiError(Status status, const std::string& message) : std::runtime_error(message), _status(status) {}

    Status GetStatus() const { return _status; }
    // "INVALID_ARGUMENT" and the others, as the wire protocol names them.
    std::string StatusName() const;
    int HttpCode() const;

    static ApiError InvalidArgument(const std::string& message) { return {Status::InvalidArgument, message}; }
    static ApiError Unauthenticated(const std::string& message) { return {Status::Unauthenticated, message}; }
    static ApiError PermissionDenied(const std::string& message) { return {Status::PermissionDenied, message}; }
    static ApiError NotFound(const std::string& message) { return {Status::NotFound, message}; }
    static ApiError AlreadyExists(const std::string& message) { return {Status::AlreadyExists, message}; }
    static ApiError FailedPrecondition(const std::string& message) { return {Status::FailedPrecondition, message}; }

private:
    Status _status;
};

} // namespace Server
