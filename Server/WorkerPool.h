#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Server {

// A fixed number of threads that run posted jobs in the order they came. The HTTP layer hands a
// request here once it is read whole, so only the endpoints' work (and their waits on the store)
// occupies a worker.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    // Finishes what was posted, then joins.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void Post(std::function<void()> job);
    // Runs what was posted before, takes nothing more and joins the threads. Idempotent.
    void Finish();

private:
    void Work();

    std::mutex _mutex;
    std::condition_variable _posted;
    std::deque<std::function<void()>> _jobs;
    bool _finishing = false;
    std::vector<std::thread> _threads;
};

} // namespace Server
