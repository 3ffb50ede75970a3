#pragma once

#include "Engine/Tween/Ease.h"
#include "Engine/Tween/LoopType.h"

#include <functional>
#include <memory>

namespace Engine {

// One animation in time: delay, loops, ease, completion and the liveness of what it drives.
// Subclasses say what a position within one cycle looks like; the scheduler (at top level) or an
// enclosing sequence moves it through time.
class Tweener {
public:
    using Callback = std::function<void()>;
    using Liveness = std::function<bool()>;

    Tweener(float duration, Ease ease);
    virtual ~Tweener() = default;
    Tweener(const Tweener&) = delete;
    Tweener& operator=(const Tweener&) = delete;

    void SetEase(Ease ease, float overshoot);
    // A negative count loops without end.
    void SetLoops(int loops, LoopType type);
    void SetDelay(float seconds);
    void SetUnscaled(bool unscaled);
    void SetAutoKill(bool autoKill);
    void SetOnComplete(Callback callback);
    // The object the tween drives, known by its address for kill-by-target.
    void SetTarget(const void* target) { _target = target; }
    // The tween stops silently once its target fails this test.
    void SetTargetLiveness(Liveness isAlive) { _isTargetAlive = std::move(isAlive); }
    // Ties the tween's life to an object other than its target.
    void SetLink(Liveness isAlive);
    void MarkNested(const std::shared_ptr<Tweener>& parent);

    float Duration() const { return _duration; }
    // Delay plus every loop; infinite for endless loops.
    float TotalDuration() const;
    bool IsUnscaled() const { return _unscaled; }
    bool IsKilled() const { return _killed; }
    bool IsActive() const;
    bool HasStarted() const { return _started; }
    bool IsNested() const { return _nested; }
    // This tween, or a sequence it sits in (at any depth), is `other`.
    bool IsWithin(const Tweener& other) const;
    const void* Target() const { return _target; }
    bool IsBound() const;

    // Top level only: moves on by delta seconds and ends silently when what it drives is gone.
    void Advance(float delta);
    // Moves to a time counted from where the tween was placed (its delay included), either way.
    void GotoTime(float time);
    void Kill(bool complete);

protected:
    // Captures the start value; runs once, when the tween first leaves its delay.
    virtual void OnStart() = 0;
    // Shows the cycle at position `to` (0..Duration()), coming from `from`. A jump is a rewind
    // between loops: it moves without firing anything.
    virtual void ApplyRange(float from, float to, bool jump) = 0;

    void SetDuration(float duration) { _duration = duration; }
    // Eased progress 0..1 (beyond for out-back) at a position within the cycle.
    float EasedProgress(float position) const;

private:
    bool IsEndless() const { return _loops < 0; }
    // False once killed; a tween whose target or link is gone is killed here.
    bool KeepsRunning();
    float LoopsDuration() const;
    int CycleOf(float elapsed) const;
    float ActualPosition(int cycle, float local) const;
    void StartOnce();
    void GotoElapsed(float elapsed);
    void EnterCycle(int cycle, bool forward);
    void MoveWithinCycle(int cycle, float fromLocal, float toLocal);
    void WrapEndlessElapsed();
    void CompleteNow();
    void Finish();

    float _duration;
    Ease _ease;
    float _overshoot;
    int _loops = 1;
    LoopType _loopType = LoopType::Restart;
    float _delay = 0.0f;
    bool _unscaled = false;
    bool _autoKill = true;
    Callback _onComplete;
    const void* _target = nullptr;
    Liveness _isTargetAlive;
    Liveness _isLinkAlive;
    std::weak_ptr<Tweener> _parent;
    bool _nested = false;

    bool _started = false;
    bool _applied = false;
    bool _complete = false;
    bool _killed = false;
    float _time = 0.0f;
    float _elapsed = 0.0f;
};

} // namespace Engine
