/*
 * Jobs pass through one queue guarded by one mutex: a post wakes one thread, and finishing raises
 * a flag that the threads heed only once the queue is empty.
 */
#include "Server/WorkerPool.h"

#include <algorithm>

namespace Server {

WorkerPool::WorkerPool(int threads)
{
    for (int i = 0; i < std::max(1, threads); ++i) {
        _threads.emplace_back([this] { Work(); });
    }
}

WorkerPool::~WorkerPool() { Finish(); }

void WorkerPool::Post(std::function<void()> job)
{
    {
        std::lock_guard lock(_mutex);
        // Dropped without notice: the threads may already have left, so the job might never run.
        if (_finishing) {
            return;
        }
        _jobs.push_back(std::move(job));
    }
    _posted.notify_one();
}

void WorkerPool::Finish()
{
    {
        std::lock_guard lock(_mutex);
        _finishing = true;
    }
    _posted.notify_all();
    for (std::thread& thread : _threads) {
        if (thread.joinable()) {
            thread.join();
        }
    }
}

void WorkerPool::Work()
{
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _posted.wait(lock, [this] { return _finishing || !_jobs.empty(); });
            // Awake with nothing queued means finishing.
            if (_jobs.empty()) {
                return;
            }
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // Outside the lock, so other threads can take jobs and this one may post more.
        job();
    }
}

} // namespace Server
