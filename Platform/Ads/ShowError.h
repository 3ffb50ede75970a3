/*
 * Gives the reasons a show can fail, each with a fixed text name.
 */
#pragma once

namespace Platform::Ads {

// Why a placement could not be shown.
enum class ShowError { NotReady, NotInitialized, AlreadyShowing, InternalError };

inline const char* NameOf(ShowError error)
{
    switch (error) {
    case ShowError::NotReady: return "NOT_READY";
    case ShowError::NotInitialized: return "NOT_INITIALIZED";
    case ShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case ShowError::InternalError: return "INTERNAL_ERROR";
    }
    // Reached only when the value matches no enumerator, for example after a cast.
    return "INTERNAL_ERROR";
}

} // namespace Platform::Ads
