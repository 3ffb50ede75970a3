#pragma once

namespace Platform::Ads {

// Why the ad network could not start.
enum class InitializationError { InternalError, InvalidArgument };

inline const char* NameOf(InitializationError error)
{
    switch (error) {
    case InitializationError::InternalError: return "INTERNAL_ERROR";
    case InitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    }
    return "INTERNAL_ERROR";
}

} // namespace Platform::Ads
