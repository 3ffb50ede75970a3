/*
 * Subscribes to the engine log on construction and stores each line with its level, so a test can
 * search or count them. The mutex guards the list between the logging callback and the queries.
 */
#pragma once

#include "Engine/Log.h"

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

namespace EngineTest {

// Collects the log lines written while it lives (from any thread) and keeps stderr quiet.
class LogRecorder {
public:
    LogRecorder()
    {
        Engine::Log::SetEchoToStderr(false);
        _subscription = Engine::Log::Subscribe([this](Engine::LogLevel level, const std::string& message, const std::string&) {
            std::lock_guard lock(_mutex);
            _lines.push_back({level, message});
        });
    }
    ~LogRecorder()
    {
        // Unsubscribing comes first, while the list and mutex used by the callback still exist.
        Engine::Log::Unsubscribe(_subscription);
        Engine::Log::SetEchoToStderr(true);
    }
    // Copying is barred because the callback captures this, and a copy would end the same
    // subscription a second time.
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    bool Contains(Engine::LogLevel level, const std::string& fragment) const
    {
        std::lock_guard lock(_mutex);
        // Level and text must match on the same line.
        return std::any_of(_lines.begin(), _lines.end(),
            [&](const Line& line) { return line.level == level && line.message.find(fragment) != std::string::npos; });
    }

    std::size_t Count(Engine::LogLevel level) const
    {
        std::lock_guard lock(_mutex);
        return static_cast<std::size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) { return line.level == level; }));
    }

private:
    struct Line {
        Engine::LogLevel level;
        std::string message;
    };

    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    int _subscription = 0;
};

} // namespace EngineTest
