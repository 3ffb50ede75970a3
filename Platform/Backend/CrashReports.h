#pragma once

#include <map>
#include <string>

namespace Platform::Backend {

// The crash-report service: a collection switch and custom keys that a crash report would carry.
class CrashReports {
public:
    static void SetCollectionEnabled(bool enabled);
    static bool IsCollectionEnabled();
    static void SetCustomKey(const std::string& key, const std::string& value);
    static std::map<std::string, std::string> CustomKeys();
    // For tests: collection off, no keys.
    static void Reset();
};

} // namespace Platform::Backend
