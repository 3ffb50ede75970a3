#include "Engine/Tasks/RealtimeDelay.h"

#include "Engine/Loop/FrameStage.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Time.h"
#include "Engine/Tasks/TaskCompletionSource.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace Engine {

namespace {

struct PendingDelay {
    double Due;
    TaskCompletionSource<void> Source;
};

std::vector<PendingDelay>& Pending()
{
    static std::vector<PendingDelay> pending;
    return pending;
}

// Frame times are sums of floating steps: a delay of whole frames must not wait one frame more
// for a rounding error.
constexpr double DueTolerance = 1e-6;

void CompleteDueDelays()
{
    const double now = Time::RealtimeSinceStartup() + DueTolerance;
    std::vector<PendingDelay> due;
    std::erase_if(Pending(), [&](PendingDelay& delay) {
        if (delay.Due > now) {
            return false;
        }
        due.push_back(std::move(delay));
        return true;
    });
    // Completed outside the scan: a continuation may start another delay.
    for (PendingDelay& delay : due) {
        delay.Source.TrySetResult();
    }
}

void EnsureStage()
{
    static const bool added = (Runtime::AddStage(FrameStage::Input, &CompleteDueDelays), true);
    (void)added;
}

} // namespace

Task<void> RealtimeDelay::For(double seconds)
{
    if (!(seconds > 0.0)) {
        return Task<void>::Completed();
    }
    EnsureStage();
    TaskCompletionSource<void> source;
    Pending().push_back({Time::RealtimeSinceStartup() + seconds, source});
    return source.GetTask();
}

} // namespace Engine
