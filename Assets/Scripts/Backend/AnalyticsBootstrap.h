#pragma once

#include "Engine/Objects/Component.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kelvaro::Backend {

// Analytics and crash-report start-up, and the analytics event sender.
class AnalyticsBootstrap : public Engine::Component {
public:
    using Parameter = std::pair<std::string, std::int64_t>;

    // Never raises to the caller; not waited for. Events sent before analytics is ready are dropped.
    static void Track(const std::string& eventName, const std::vector<Parameter>& parameters = {});
};

} // namespace Kelvaro::Backend
