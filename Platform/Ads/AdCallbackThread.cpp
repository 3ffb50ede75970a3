/*
 * Runs posted callbacks one at a time on a single worker thread and lets other threads cancel them
 * or wait for them. Each callback carries the generation that was current when it was posted;
 * raising the generation makes older ones skip themselves when their turn comes. Skipped callbacks
 * still count down the outstanding total, which the idle wait watches. Where both locks are
 * needed, delivery is taken before counting.
 */
#include "Platform/Ads/AdCallbackThread.h"

#include "Engine/Base/Log.h"
#include "Engine/Tasks/ActionThreads.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace Platform::Ads {

namespace {

struct CallbackThreadState {
    // Held while a callback runs, so DropPending can wait for it.
    std::mutex delivery;
    std::mutex counting;
    std::condition_variable idle;
    std::uint64_t generation = 0;
    int outstanding = 0;
    Engine::ActionThreads thread{1, "[Ads] network callback threw a non-standard exception"};
};

// Set only on the worker, so other threads read their own copy, which stays false.
thread_local bool onCallbackThread = false;

// Never destroyed: the thread may still run while the process exits.
CallbackThreadState& State()
{
    static CallbackThreadState* state = new CallbackThreadState;
    return *state;
}

void Settle(CallbackThreadState& state)
{
    std::lock_guard lock(state.counting);
    --state.outstanding;
    state.idle.notify_all();
}

} // namespace

void AdCallbackThread::Post(std::function<void()> callback)
{
    CallbackThreadState& state = State();
    std::uint64_t generation = 0;
    {
        std::lock_guard lock(state.counting);
        ++state.outstanding;
        generation = state.generation;
    }
    state.thread.Enqueue([&state, generation, callback = std::move(callback)] {
        {
            std::lock_guard delivering(state.delivery);
            onCallbackThread = true;
            bool current = false;
            {
                // Released before the callback runs, so a callback may itself call Post, which
                // takes the same lock.
                std::lock_guard lock(state.counting);
                current = state.generation == generation;
            }
            if (current) {
                Engine::Log::Guarded(callback, "[Ads] network callback threw a non-standard exception");
            }
        }
        Settle(state);
    });
}

void AdCallbackThread::DropPending()
{
    CallbackThreadState& state = State();
    // Must not be reached from inside a callback, whose thread already holds this lock.
    std::lock_guard delivering(state.delivery);
    std::lock_guard lock(state.counting);
    // A callback stamped 0 no longer matches once this becomes 1.
    ++state.generation;
}

bool AdCallbackThread::WaitUntilIdle(std::chrono::milliseconds timeout)
{
    CallbackThreadState& state = State();
    std::unique_lock lock(state.counting);
    return state.idle.wait_for(lock, timeout, [&state] { return state.outstanding == 0; });
}

bool AdCallbackThread::IsCallbackThread()
{
    return onCallbackThread;
}

} // namespace Platform::Ads
