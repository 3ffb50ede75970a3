#pragma once

#include "Platform/Attribution/AttributionSettings.h"
#include "Platform/Attribution/ConversionListener.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Platform::Attribution {

// The attribution SDK, standing in locally: it keeps no network. Every event sent is appended to
// the event log (one JSON line: time, name and the values in their order) so a person can see
// what the game reported; once started it answers the conversion listener with an organic
// install. Events may be sent from any thread, before or after the start.
class AttributionSdk {
public:
    using Values = std::vector<std::pair<std::string, std::string>>;
    struct SentEvent {
        std::string Name;
        AttributionSdk::Values Values;

        friend bool operator==(const SentEvent&, const SentEvent&) = default;
    };

    static constexpr std::size_t KeptEvents = 256;

    static void Configure(AttributionSettings settings);

    // The developer key must be 22 letters and digits; the app id is none on this platform.
    static void Initialize(const std::string& devKey, const std::optional<std::string>& appId, ConversionListener listener);
    static void SetDebugLog(bool enabled);
    static void Start();
    static void SendEvent(const std::string& eventName, const Values& values);

    static bool IsStarted();
    // The most recent events sent, oldest first.
    static std::vector<SentEvent> SentEvents();
    // For tests: not initialised, nothing kept, default settings.
    static void Reset();
};

} // namespace Platform::Attribution
