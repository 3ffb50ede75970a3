/*
 * Subscribes to the engine log for the object's lifetime and stores each line with its level.
 * Writers on any thread and the querying test share one list behind one mutex. The queries all
 * pass through a locked scan, and those that return messages hand out copies, so results stay
 * valid after later writes or a clear.
 */
#pragma once

#include "Engine/Base/Log.h"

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
        // The callback captures this object, so the recorder must stay at one address until it
        // unsubscribes; hence the deleted copy operations.
        _subscription = Engine::Log::Subscribe([this](Engine::LogLevel level, const std::string& message, const std::string&) {
            std::lock_guard lock(_mutex);
            _lines.push_back({level, message});
        });
    }
    ~LogRecorder()
    {
        // Unsubscribing comes first, while the list and mutex that the callback uses still exist.
        Engine::Log::Unsubscribe(_subscription);
        Engine::Log::SetEchoToStderr(true);
    }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    // At any level.
    bool Contains(const std::string& fragment) const
    {
        return AnyLine([&](const Line& line) { return line.message.find(fragment) != std::string::npos; });
    }

    bool Contains(Engine::LogLevel level, const std::string& fragment) const
    {
        return AnyLine([&](const Line& line) { return line.level == level && line.message.find(fragment) != std::string::npos; });
    }

    // The lines of the level that hold the fragment; every line of the level by default.
    std::size_t Count(Engine::LogLevel level, const std::string& fragment = "") const
    {
        // An empty fragment is found at position 0 of every message, so the default argument
        // leaves only the level to filter by.
        std::lock_guard lock(_mutex);
        return static_cast<std::size_t>(std::count_if(_lines.begin(), _lines.end(), [&](const Line& line) {
            return line.level == level && line.message.find(fragment) != std::string::npos;
        }));
    }

    // The messages in writing order.
    std::vector<std::string> Lines() const
    {
        return Messages([](const Line&) { return true; });
    }

    std::vector<std::string> Lines(Engine::LogLevel level) const
    {
        return Messages([&](const Line& line) { return line.level == level; });
    }

    void Clear()
    {
        std::lock_guard lock(_mutex);
        _lines.clear();
    }

private:
    struct Line {
        Engine::LogLevel level;
        std::string message;
    };

    // The predicate runs with the mutex held. It must not log or call back into the recorder,
    // because the mutex is not recursive.
    template <class Match>
    bool AnyLine(Match match) const
    {
        std::lock_guard lock(_mutex);
        return std::any_of(_lines.begin(), _lines.end(), match);
    }

    template <class Keep>
    std::vector<std::string> Messages(Keep keep) const
    {
        std::lock_guard lock(_mutex);
        std::vector<std::string> messages;
        for (const Line& line : _lines) {
            if (keep(line)) {
                messages.push_back(line.message);
            }
        }
        return messages;
    }

    // Mutable so that the const queries can lock it.
    mutable std::mutex _mutex;
    std::vector<Line> _lines;
    int _subscription = 0;
};

} // namespace EngineTest
