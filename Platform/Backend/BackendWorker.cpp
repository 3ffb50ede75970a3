#include "Platform/Backend/BackendWorker.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

namespace Platform::Backend {

struct BackendWorker::Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    // By due time; moved to the jobs when due, dropped when the worker stops.
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> delayed;
    bool stopping = false;
    std::thread::id thread;

    // Under the lock: waits for the next job (none when stopping with nothing left to run).
    std::function<void()> NextJob(std::unique_lock<std::mutex>& lock)
    {
        for (;;) {
            const auto now = std::chrono::steady_clock::now();
            while (!delayed.empty() && delayed.begin()->first <= now) {
                jobs.push_back(std::move(delayed.begin()->second));
                delayed.erase(delayed.begin());
            }
            if (!jobs.empty()) {
                std::function<void()> job = std::move(jobs.front());
                jobs.pop_front();
                return job;
            }
            if (stopping) {
                return {};
            }
            if (delayed.empty()) {
                wake.wait(lock);
            } else {
                wake.wait_until(lock, delayed.begin()->first);
            }
        }
    }
};


BackendWorker::BackendWorker() : _queue(std::make_shared<Queue>())
{
    // Detached: the last job may drop the last owner of this worker on the worker thread itself,
    // where a join could never return.
    std::thread thread([queue = _queue] {
        for (;;) {
            std::function<void()> job;
            {
                std::unique_lock lock(queue->mutex);
                job = queue->NextJob(lock);
            }
            if (!job) {
                return;
            }
            job();
        }
    });
    {
        std::lock_guard lock(_queue->mutex);
        _queue->thread = thread.get_id();
    }
    thread.detach();
}

BackendWorker::~BackendWorker()
{
    {
        std::lock_guard lock(_queue->mutex);
        _queue->stopping = true;
    }
    _queue->wake.notify_one();
}

bool BackendWorker::IsWorkerThread() const
{
    std::lock_guard lock(_queue->mutex);
    return std::this_thread::get_id() == _queue->thread;
}

void BackendWorker::PostAfter(std::chrono::milliseconds delay, std::function<void()> job)
{
    {
        std::lock_guard lock(_queue->mutex);
        _queue->delayed.emplace(std::chrono::steady_clock::now() + delay, std::move(job));
    }
    _queue->wake.notify_one();
}

void BackendWorker::Post(std::function<void()> job)
{
    {
        std::lock_guard lock(_queue->mutex);
        _queue->jobs.push_back(std::move(job));
    }
    _queue->wake.notify_one();
}

} // namespace Platform::Backend
