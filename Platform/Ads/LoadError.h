/*
 * Gives the reasons a load can fail, each with a fixed text name.
 */
#pragma once

namespace Platform::Ads {

// Why a placement did not load.
enum class LoadError { NoFill, NotInitialized, InvalidArgument, InternalError, Timeout };

inline const char* NameOf(LoadError error)
{
    switch (error) {
    case LoadError::NoFill: return "NO_FILL";
    case LoadError::NotInitialized: return "NOT_INITIALIZED";
    case LoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case LoadError::InternalError: return "INTERNAL_ERROR";
    case LoadError::Timeout: return "TIMEOUT";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "INTERNAL_ERROR";
}

} // namespace Platform::Ads
