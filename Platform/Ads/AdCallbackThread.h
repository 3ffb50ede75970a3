#pragma once

#include <chrono>
#include <functional>

namespace Platform::Ads {

// The ad network's own thread, on which every callback of the network arrives, in posting order.
class AdCallbackThread {
public:
    // Any thread.
    static void Post(std::function<void()> callback);
    // Drops every callback not delivered yet; waits while one is running, so none runs after the call.
    static void DropPending();
    // Blocks until every posted callback has run or been dropped; false when the time-out passed first.
    static bool WaitUntilIdle(std::chrono::milliseconds timeout);
    static bool IsCallbackThread();
};

} // namespace Platform::Ads
