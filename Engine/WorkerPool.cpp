/*
 * Runs queued actions on a few detached threads that start at first use. Workers take actions from
 * the front of one mutex-guarded queue, but actions overlap and may finish in another order.
 */
#include "Engine/WorkerPool.h"

#include "Engine/Log.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

namespace Engine {

namespace {

class Pool {
public:
    Pool()
    {
        // hardware_concurrency may return 0, which becomes 2; 16 becomes 4.
        const unsigned count = std::clamp(std::thread::hardware_concurrency(), 2u, 4u);
        for (unsigned i = 0; i < count; ++i) {
            std::thread([this] { Work(); }).detach();
        }
    }

    void Enqueue(std::function<void()> action)
    {
        {
            std::lock_guard lock(_mutex);
            _actions.push_back(std::move(action));
        }
        _wake.notify_one();
    }

private:
    void Work()
    {
        for (;;) {
            std::function<void()> action;
            {
                std::unique_lock lock(_mutex);
                // The predicate covers spurious wakeups and actions queued before the worker began
                // waiting.
                _wake.wait(lock, [this] { return !_actions.empty(); });
                action = std::move(_actions.front());
                _actions.pop_front();
            }
            // Runs outside the lock, so other workers continue and an action may itself enqueue.
            Run(action);
        }
    }

    static void Run(const std::function<void()>& action)
    {
        // An exception leaving a thread's function would terminate the process.
        try {
            action();
        } catch (const std::exception& error) {
            Log::Exception(error);
        } catch (...) {
            Log::Error("[WorkerPool] work threw a non-standard exception");
        }
    }

    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _actions;
};

Pool& TheOnePool()
{
    // Leaked on purpose: detached workers may still use it while the process exits.
    static Pool* pool = new Pool();
    return *pool;
}

} // namespace

void WorkerPool::Enqueue(std::function<void()> action)
{
    TheOnePool().Enqueue(std::move(action));
}

} // namespace Engine
