#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace Server {

// One line per answered request: when, what was asked, how it was answered, how long it took and
// who asked. The path is the target without its query; no header, token or body is ever part of it.
class AccessLog {
public:
    using Sink = std::function<void(const std::string& line)>;

    struct Entry {
        std::int64_t unixMilliseconds = 0;
        std::string_view method;
        std::string_view path;
        int status = 0;
        std::chrono::microseconds took{0};
        std::string_view caller;
    };

    // "2025-06-15T15:06:40.000Z POST /v1/auth/anonymous 200 0.412ms 127.0.0.1"
    static std::string Line(const Entry& entry);
    // Writes each line whole to stderr.
    static void ToStandardError(const std::string& line);
};

} // namespace Server
