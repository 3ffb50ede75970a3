#pragma once

#include <chrono>
#include <functional>

namespace Engine {

// One background thread that runs actions when their time comes (real time). Started on first use
// and kept for the whole process.
class TaskTimer {
public:
    // Any thread. Runs the action on the timer thread at or after the due time; actions due at the
    // same time run in scheduling order.
    static void Schedule(std::chrono::steady_clock::time_point due, std::function<void()> action);
};

} // namespace Engine
