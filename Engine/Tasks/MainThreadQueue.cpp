/*
 * Keeps a mutex-guarded queue that threads fill through Post and the main thread empties through
 * Drain. Drain takes the whole queue in one swap and runs the actions after releasing the lock.
 * The same hub holds the main thread's id, which Initialize replaces and IsMainThread compares
 * with the caller's.
 */
#include "Engine/Tasks/MainThreadQueue.h"

#include "Engine/Base/Log.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace Engine {

namespace {

struct QueueHub {
    std::mutex mutex;
    std::condition_variable posted;
    std::deque<std::function<void()>> actions;
    std::thread::id mainThread = std::this_thread::get_id();
};

QueueHub& Hub()
{
    // Leaked on purpose: worker threads may still post while the process exits.
    static QueueHub* hub = new QueueHub();
    return *hub;
}

// Touching the hub during static initialisation binds the process's initial thread as main.
[[maybe_unused]] const bool boundAtStartUp = (Hub(), true);

} // namespace

void MainThreadQueue::Initialize()
{
    QueueHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    hub.mainThread = std::this_thread::get_id();
}

bool MainThreadQueue::IsMainThread()
{
    QueueHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    return hub.mainThread == std::this_thread::get_id();
}

void MainThreadQueue::Post(std::function<void()> action)
{
    QueueHub& hub = Hub();
    {
        std::lock_guard lock(hub.mutex);
        hub.actions.push_back(std::move(action));
    }
    hub.posted.notify_all();
}

void MainThreadQueue::Drain()
{
    // This check locks the hub's mutex itself, so it has to come before Drain takes that lock.
    if (!IsMainThread()) {
        Log::Error("[MainThreadQueue] Drain called off the main thread; nothing run");
        return;
    }
    std::deque<std::function<void()>> due;
    {
        QueueHub& hub = Hub();
        std::lock_guard lock(hub.mutex);
        // With A and B queued and A posting C, this call runs A and B while C lands in the emptied
        // hub queue for the next one.
        due.swap(hub.actions);
    }
    for (const auto& action : due) {
        Log::Guarded(action, "[MainThreadQueue] a queued action threw a non-standard exception");
    }
}

std::size_t MainThreadQueue::PendingCount()
{
    QueueHub& hub = Hub();
    std::lock_guard lock(hub.mutex);
    return hub.actions.size();
}

bool MainThreadQueue::WaitForPending(std::chrono::milliseconds timeout)
{
    QueueHub& hub = Hub();
    std::unique_lock lock(hub.mutex);
    // The predicate is tested before waiting, so work already queued returns true at once.
    return hub.posted.wait_for(lock, timeout, [&] { return !hub.actions.empty(); });
}

} // namespace Engine
