#include "Engine/Tween/TweenScheduler.h"

#include "Engine/Loop/FrameStage.h"
#include "Engine/Base/Log.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Time.h"
#include "Engine/Tween/Tweener.h"

#include <algorithm>
#include <exception>
#include <vector>

namespace Engine {

namespace {

// Slots emptied during an update are left null, so the update's indices stay valid.
std::vector<std::shared_ptr<Tweener>>& Running()
{
    static std::vector<std::shared_ptr<Tweener>> running;
    return running;
}

bool& Updating()
{
    static bool updating = false;
    return updating;
}

struct UpdatingScope {
    UpdatingScope() { Updating() = true; }
    ~UpdatingScope() { Updating() = false; }
    UpdatingScope(const UpdatingScope&) = delete;
    UpdatingScope& operator=(const UpdatingScope&) = delete;
};

void AdvanceGuarded(Tweener& tween, float delta)
{
    try {
        tween.Advance(delta);
    } catch (const std::exception& error) {
        // A setter or callback that throws ends its own tween, never the frame.
        Log::Exception(error);
        tween.Kill(false);
    }
}

void RemoveKilled()
{
    if (Updating()) {
        return;
    }
    std::erase_if(Running(), [](const std::shared_ptr<Tweener>& tween) { return !tween || tween->IsKilled(); });
}

// The frame loop moves tweens on from the first time one is made; stages outlive engine resets.
void EnsureFrameStage()
{
    static const int stage = Runtime::AddStage(FrameStage::Tweens, [] {
        TweenScheduler::Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    });
    (void)stage;
}

} // namespace

void TweenScheduler::Add(std::shared_ptr<Tweener> tween)
{
    EnsureFrameStage();
    Running().push_back(std::move(tween));
}

void TweenScheduler::Remove(const Tweener& tween)
{
    for (auto& running : Running()) {
        if (running.get() == &tween) {
            running.reset();
        }
    }
    RemoveKilled();
}

void TweenScheduler::Update(float scaledDelta, float unscaledDelta)
{
    auto& running = Running();
    const std::size_t count = running.size();
    {
        const UpdatingScope scope;
        for (std::size_t i = 0; i < count; ++i) {
            const std::shared_ptr<Tweener> tween = running[i];
            if (tween) {
                AdvanceGuarded(*tween, tween->IsUnscaled() ? unscaledDelta : scaledDelta);
            }
        }
    }
    RemoveKilled();
}

int TweenScheduler::KillTarget(const void* target, bool complete)
{
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    // Copied first: completing a tween runs callbacks that may start or kill others.
    const auto running = Running();
    for (const auto& tween : running) {
        if (tween && tween->Target() == target && !tween->IsKilled()) {
            tween->Kill(complete);
            ++killed;
        }
    }
    RemoveKilled();
    return killed;
}

void TweenScheduler::KillAll(bool complete)
{
    const auto running = Running();
    for (const auto& tween : running) {
        if (tween) {
            tween->Kill(complete);
        }
    }
    RemoveKilled();
}

int TweenScheduler::ActiveCount()
{
    const auto& running = Running();
    return static_cast<int>(std::count_if(running.begin(), running.end(),
                                          [](const std::shared_ptr<Tweener>& tween) { return tween && !tween->IsKilled(); }));
}

} // namespace Engine
