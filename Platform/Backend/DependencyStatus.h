#pragma once

#include <string>

namespace Platform::Backend {

// The outcome of the backend's dependency check: available, or one kind of unavailable.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};

// "Available", "UnavailableMissing" and so on, for log lines.
std::string DependencyStatusName(DependencyStatus status);

} // namespace Platform::Backend
