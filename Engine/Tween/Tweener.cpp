/*
 * Turns elapsed time into positions within a cycle and has the subclass show them. Advance, for
 * top-level tweens, adds a frame's delta and calls GotoTime, which a sequence calls directly for
 * its steps; that takes off the delay and hands the rest to GotoElapsed. There the span is split
 * at cycle borders, the pieces go to ApplyRange, and reaching the end runs the completion
 * callback. Liveness is tested before a move begins, and a tween found dead is killed without
 * completing.
 */
#include "Engine/Tween/Tweener.h"

#include "Engine/Tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Engine {

namespace {

// Frame deltas summed in single precision land a hair short of a round duration; a tween that close
// to its end is done, so it does not take an extra frame.
constexpr float EndTolerance = 1e-5f;
constexpr float Infinity = std::numeric_limits<float>::infinity();

} // namespace

Tweener::Tweener(float duration, Ease ease)
    : _duration(std::max(duration, 0.0f)), _ease(ease), _overshoot(Easing::DefaultOvershoot)
{
}

void Tweener::SetEase(Ease ease, float overshoot)
{
    _ease = ease;
    _overshoot = overshoot;
}

void Tweener::SetLoops(int loops, LoopType type)
{
    _loops = loops == 0 ? 1 : loops;
    _loopType = type;
}

void Tweener::SetDelay(float seconds) { _delay = std::max(seconds, 0.0f); }
void Tweener::SetUnscaled(bool unscaled) { _unscaled = unscaled; }
void Tweener::SetAutoKill(bool autoKill) { _autoKill = autoKill; }
void Tweener::SetOnComplete(Callback callback) { _onComplete = std::move(callback); }

void Tweener::SetLink(Liveness isAlive) { _isLinkAlive = std::move(isAlive); }

void Tweener::MarkNested(const std::shared_ptr<Tweener>& parent)
{
    // Weak, because a sequence owns its steps and a shared pointer back would keep both alive for
    // good.
    _parent = parent;
    _nested = true;
    // A step of a sequence runs on its sequence's clock and never loops without end.
    _loops = std::max(_loops, 1);
}

float Tweener::LoopsDuration() const { return IsEndless() ? Infinity : _duration * static_cast<float>(_loops); }
// The delay counts once, not per loop: a 0.5 s delay and three 1 s loops give 3.5.
float Tweener::TotalDuration() const { return _delay + LoopsDuration(); }

bool Tweener::IsActive() const
{
    if (_killed) {
        return false;
    }
    if (!_nested) {
        return true;
    }
    const auto parent = _parent.lock();
    return parent && parent->IsActive();
}

bool Tweener::IsWithin(const Tweener& other) const
{
    if (this == &other) {
        return true;
    }
    const auto parent = _parent.lock();
    return parent && parent->IsWithin(other);
}

bool Tweener::IsBound() const
{
    return (!_isTargetAlive || _isTargetAlive()) && (!_isLinkAlive || _isLinkAlive());
}

float Tweener::EasedProgress(float position) const
{
    const float progress = _duration > 0.0f ? position / _duration : 1.0f;
    return Easing::Evaluate(_ease, progress, _overshoot);
}

bool Tweener::KeepsRunning()
{
    if (!_killed && !IsBound()) {
        // Only the flag is set, so no end value is written and no completion callback runs.
        _killed = true;
    }
    return !_killed;
}

void Tweener::Advance(float delta)
{
    if (!KeepsRunning()) {
        return;
    }
    const float time = _time + delta;
    GotoTime(time);
    // Once started, the clock is rebuilt from _elapsed, so clamping at the end and the wrap of
    // endless loops carry over into the next frame.
    _time = _started ? _delay + _elapsed : time;
    // Steps moved through GotoTime alone skip this, so a finished step stays alive and can be
    // rewound.
    if (_complete && _autoKill) {
        _killed = true;
    }
}

void Tweener::GotoTime(float time)
{
    if (!KeepsRunning()) {
        return;
    }
    const float afterDelay = time - _delay;
    // A tween still in its delay goes on waiting; one already started is put back to its start
    // instead.
    if (afterDelay < 0.0f && !_started) {
        return;
    }
    GotoElapsed(std::max(afterDelay, 0.0f));
}

void Tweener::StartOnce()
{
    if (_started) {
        return;
    }
    _started = true;
    _elapsed = 0.0f;
    OnStart();
}

int Tweener::CycleOf(float elapsed) const
{
    if (_duration <= 0.0f) {
        return 0;
    }
    const int cycle = static_cast<int>(std::floor(elapsed / _duration));
    // The exact end belongs to the last cycle: at 6 s of three 2 s loops the floor gives 3, which
    // is held to 2.
    return IsEndless() ? std::max(cycle, 0) : std::clamp(cycle, 0, _loops - 1);
}

float Tweener::ActualPosition(int cycle, float local) const
{
    local = std::clamp(local, 0.0f, _duration);
    const bool backwards = _loopType == LoopType::Yoyo && cycle % 2 == 1;
    return backwards ? _duration - local : local;
}

void Tweener::GotoElapsed(float target)
{
    StartOnce();
    const float total = LoopsDuration();
    if (total - target <= EndTolerance) {
        target = total;
    }
    target = std::clamp(target, 0.0f, total);
    // The first move must go through even when it lands on 0, where _elapsed already stands.
    if (_applied && target == _elapsed) {
        return;
    }
    const bool forward = target >= _elapsed;
    const int fromCycle = CycleOf(_elapsed);
    const int toCycle = CycleOf(target);
    const int step = forward ? 1 : -1;
    // Walks each cycle crossed, so callbacks in between are not missed. With 1 s cycles, 0.8 to
    // 2.3 becomes 0.8 to 1, then 0 to 1, then 0 to 0.3.
    for (int cycle = fromCycle;; cycle += step) {
        if (cycle != fromCycle) {
            EnterCycle(cycle, forward);
        }
        const float cycleStart = static_cast<float>(cycle) * _duration;
        const float fromLocal = cycle == fromCycle ? _elapsed - cycleStart : (forward ? 0.0f : _duration);
        const float toLocal = cycle == toCycle ? target - cycleStart : (forward ? _duration : 0.0f);
        MoveWithinCycle(cycle, fromLocal, toLocal);
        if (cycle == toCycle || _killed) {
            break;
        }
    }
    _elapsed = target;
    if (!forward) {
        // Going back reopens a finished tween, so its completion callback can fire again on the
        // next pass to the end.
        _complete = false;
    } else if (target == total && !_complete) {
        Finish();
    }
    WrapEndlessElapsed();
}

void Tweener::EnterCycle(int cycle, bool forward)
{
    if (_loopType != LoopType::Restart) {
        return;
    }
    // A restart begins the cycle afresh: rewind to the start (or, going back, to the end).
    const float from = forward ? ActualPosition(cycle - 1, _duration) : ActualPosition(cycle + 1, 0.0f);
    const float to = forward ? 0.0f : _duration;
    ApplyRange(from, to, true);
}

void Tweener::MoveWithinCycle(int cycle, float fromLocal, float toLocal)
{
    ApplyRange(ActualPosition(cycle, fromLocal), ActualPosition(cycle, toLocal), false);
    _applied = true;
}

void Tweener::WrapEndlessElapsed()
{
    // Keeps an endless loop's clock small so single precision never coarsens it; dropping an even
    // number of cycles keeps the yoyo direction.
    if (!IsEndless() || _duration <= 0.0f) {
        return;
    }
    // A 1 s loop at 5.3 drops two pairs and goes on from 1.3, still in an odd cycle.
    const float pairs = std::floor(_elapsed / (2.0f * _duration));
    if (pairs >= 1.0f) {
        _elapsed -= pairs * 2.0f * _duration;
    }
}

void Tweener::Kill(bool complete)
{
    if (_killed) {
        return;
    }
    if (complete && !_complete && IsBound()) {
        CompleteNow();
    }
    _killed = true;
}

void Tweener::CompleteNow()
{
    if (!IsEndless()) {
        GotoElapsed(LoopsDuration());
        return;
    }
    // An endless loop completes at the end of the cycle it is in.
    StartOnce();
    const int cycle = CycleOf(_elapsed);
    MoveWithinCycle(cycle, _elapsed - static_cast<float>(cycle) * _duration, _duration);
    Finish();
}

void Tweener::Finish()
{
    // Set before the callback, so a Kill(true) from inside it does not complete the tween a second
    // time.
    _complete = true;
    if (_onComplete) {
        _onComplete();
    }
}

} // namespace Engine
