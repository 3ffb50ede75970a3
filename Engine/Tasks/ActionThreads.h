#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace Engine {

// Detached threads that run actions when their time comes (real time); actions due at the same
// time run in scheduling order. The threads are never joined, so an instance must live for the
// whole process: work still running at exit cannot hang the shutdown.
class ActionThreads {
public:
    using Clock = std::chrono::steady_clock;

    // `faultLine` is logged when an action throws something that is not a standard exception.
    ActionThreads(unsigned threadCount, std::string faultLine);
    ActionThreads(const ActionThreads&) = delete;
    ActionThreads& operator=(const ActionThreads&) = delete;

    // Any thread.
    void Schedule(Clock::time_point due, std::function<void()> action);
    // Any thread. Runs as soon as a thread is free.
    void Enqueue(std::function<void()> action);

private:
    void Work();

    const std::string _faultLine;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::map<std::pair<Clock::time_point, std::uint64_t>, std::function<void()>> _due;
    std::uint64_t _nextOrder = 0;
};

} // namespace Engine
