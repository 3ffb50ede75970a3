#pragma once

#include <chrono>
#include <cstddef>
#include <functional>

namespace Engine {

// Work handed to the main thread from any thread. The frame loop drains it once per frame,
// right after advancing the clocks; tests drain it themselves.
//
// The main thread is the thread that ran static initialisation (the process's initial thread)
// until Initialize() rebinds it to its caller.
class MainThreadQueue {
public:
    // Makes the calling thread the main thread.
    static void Initialize();
    static bool IsMainThread();

    // Any thread. The action runs on the main thread at the next Drain.
    static void Post(std::function<void()> action);

    // Main thread only. Runs everything posted before the call, in posting order; work posted while
    // draining waits for the next Drain, so a continuation that re-posts cannot starve the frame.
    // An action that throws is logged and the rest still run.
    static void Drain();

    static std::size_t PendingCount();

    // Blocks until something is pending or the time-out passes; true when something is pending.
    // For tests and tools that hand work to other threads and must not sleep blindly.
    static bool WaitForPending(std::chrono::milliseconds timeout);
};

} // namespace Engine
