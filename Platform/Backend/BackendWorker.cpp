#include "Platform/Backend/BackendWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Platform::Backend {

struct BackendWorker::Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread::id thread;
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
                queue->wake.wait(lock, [&] { return queue->stopping || !queue->jobs.empty(); });
                if (queue->jobs.empty()) {
                    return;
                }
                job = std::move(queue->jobs.front());
                queue->jobs.pop_front();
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

void BackendWorker::Post(std::function<void()> job)
{
    {
        std::lock_guard lock(_queue->mutex);
        _queue->jobs.push_back(std::move(job));
    }
    _queue->wake.notify_one();
}

} // namespace Platform::Backend
