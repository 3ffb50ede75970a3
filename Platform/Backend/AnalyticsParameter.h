#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace Platform::Backend {

// One parameter of an analytics event: a name and a text or 64-bit integer value.
struct AnalyticsParameter {
    std::string Name;
    std::variant<std::string, std::int64_t> Value;

    friend bool operator==(const AnalyticsParameter&, const AnalyticsParameter&) = default;
};

} // namespace Platform::Backend
