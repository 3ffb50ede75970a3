#pragma once

#include "Platform/Backend/AnalyticsParameter.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Platform::Backend {

// The analytics service. This build keeps the events it collects on the device (the most recent
// ones, for the developer to inspect); nothing is collected while collection is off.
class Analytics {
public:
    struct Event {
        std::string Name;
        std::vector<AnalyticsParameter> Parameters;
    };

    static constexpr std::size_t KeptEvents = 256;

    static void SetCollectionEnabled(bool enabled);
    static bool IsCollectionEnabled();

    static void LogEvent(const std::string& name);
    // Parameters in the given order.
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
    static void SetUserProperty(const std::string& name, const std::string& value);

    static std::vector<Event> RecentEvents();
    static std::string UserProperty(const std::string& name);
    // Non-empty: every event and user property fails with this message (tests of the callers' guards).
    static void SetFailure(std::string message);
    // For tests: collection off, nothing kept, no failure.
    static void Reset();
};

} // namespace Platform::Backend
