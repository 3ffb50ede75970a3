#pragma once

#include <filesystem>
#include <set>
#include <string>

namespace Platform::Attribution {

// How the local attribution SDK behaves. Tests turn the failures; the App sets the log file.
struct AttributionSettings {
    // Where sent events are appended as JSON lines; empty: "attribution-events.jsonl" in the
    // application's data folder, or nowhere when that is not set.
    std::filesystem::path eventLogFile;
    bool failInitialize = false;
    bool failStart = false;
    // Sending an event of one of these names throws.
    std::set<std::string> failingEvents;
};

} // namespace Platform::Attribution
