/*
 * Maps each error status to its wire name and HTTP code. InvalidArgument and FailedPrecondition
 * share 400, so a client must read the name to tell them apart.
 */
#include "Server/ApiError.h"

namespace Server {

std::string ApiError::StatusName() const
{
    // Without a default case, compilers can warn when a new status is not handled here; Internal
    // falls through to the final return.
    switch (_status) {
    case Status::InvalidArgument: return "INVALID_ARGUMENT";
    case Status::Unauthenticated: return "UNAUTHENTICATED";
    case Status::PermissionDenied: return "PERMISSION_DENIED";
    case Status::NotFound: return "NOT_FOUND";
    case Status::AlreadyExists: return "ALREADY_EXISTS";
    case Status::ResourceExhausted: return "RESOURCE_EXHAUSTED";
    case Status::FailedPrecondition: return "FAILED_PRECONDITION";
    case Status::Internal: break;
    }
    return "INTERNAL";
}

int ApiError::HttpCode() const
{
    switch (_status) {
    case Status::InvalidArgument: return 400;
    case Status::Unauthenticated: return 401;
    case Status::PermissionDenied: return 403;
    case Status::NotFound: return 404;
    case Status::AlreadyExists: return 409;
    case Status::ResourceExhausted: return 429;
    case Status::FailedPrecondition: return 400;
    case Status::Internal: break;
    }
    return 500;
}

} // namespace Server
