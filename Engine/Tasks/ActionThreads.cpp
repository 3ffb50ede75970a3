/*
 * Worker threads share one map of actions, ordered by due time and then scheduling number, under
 * one mutex. Each worker takes the earliest due entry and runs it unlocked, so with several
 * threads actions can overlap.
 */
#include "Engine/Tasks/ActionThreads.h"

#include "Engine/Base/Log.h"

#include <thread>

namespace Engine {

ActionThreads::ActionThreads(unsigned threadCount, std::string faultLine) : _faultLine(std::move(faultLine))
{
    for (unsigned i = 0; i < threadCount; ++i) {
        std::thread([this] { Work(); }).detach();
    }
}

void ActionThreads::Schedule(Clock::time_point due, std::function<void()> action)
{
    {
        std::lock_guard lock(_mutex);
        _due.emplace(std::make_pair(due, _nextOrder++), std::move(action));
    }
    _wake.notify_one();
}

void ActionThreads::Enqueue(std::function<void()> action)
{
    // The minimum time point has already passed and sorts ahead of later due times, so queued work
    // overtakes timed actions that are waiting.
    Schedule(Clock::time_point::min(), std::move(action));
}

void ActionThreads::Work()
{
    std::unique_lock lock(_mutex);
    for (;;) {
        if (_due.empty()) {
            _wake.wait(lock);
            continue;
        }
        const auto first = _due.begin();
        if (Clock::now() < first->first.first) {
            _wake.wait_until(lock, first->first.first);
            continue;
        }
        std::function<void()> action = std::move(first->second);
        // Erased before unlocking, so no other worker can pick up the same entry.
        _due.erase(first);
        lock.unlock();
        Log::Guarded(action, _faultLine);
        lock.lock();
    }
}

} // namespace Engine
