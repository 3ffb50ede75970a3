#pragma once

#include <functional>

namespace Engine {

// The default scheduler's worker threads. Started on first use and kept for the whole process
// (never joined), so work still running at exit cannot hang the shutdown.
class WorkerPool {
public:
    // Any thread. An action that throws is logged.
    static void Enqueue(std::function<void()> action);
};

} // namespace Engine
