/*
 * Lays tweens and callbacks on one timeline and plays it as a single tween. Placing a step
 * stretches the duration to cover it, and is refused once the first move has started the sequence,
 * so the step list stays fixed while it is walked. The base class then hands over ranges within a
 * cycle, which are eased into timeline times and passed to the tweens as time since their own
 * start.
 */
#include "Engine/Tween/SequenceTweener.h"

#include <algorithm>

namespace Engine {

SequenceTweener::SequenceTweener() : Tweener(0.0f, Ease::Linear) {}

bool SequenceTweener::Append(std::shared_ptr<Tweener> tween)
{
    return Place({Duration(), std::move(tween), {}});
}

bool SequenceTweener::Join(std::shared_ptr<Tweener> tween)
{
    return Place({_lastStart, std::move(tween), {}});
}

bool SequenceTweener::Insert(float at, std::shared_ptr<Tweener> tween)
{
    return Place({std::max(at, 0.0f), std::move(tween), {}});
}

bool SequenceTweener::AppendInterval(float seconds)
{
    if (HasStarted()) {
        return false;
    }
    SetDuration(Duration() + std::max(seconds, 0.0f));
    return true;
}

bool SequenceTweener::AppendCallback(Callback callback)
{
    return Place({Duration(), nullptr, std::move(callback)});
}

bool SequenceTweener::InsertCallback(float at, Callback callback)
{
    return Place({std::max(at, 0.0f), nullptr, std::move(callback)});
}

bool SequenceTweener::Place(Step step)
{
    if (HasStarted()) {
        return false;
    }
    const float length = step.tween ? step.tween->TotalDuration() : 0.0f;
    // A 2 s tween appended at 3 gives 5; a 1 s tween joined to it ends at 4 and leaves 5.
    SetDuration(std::max(Duration(), step.start + length));
    // Callbacks leave this alone, so a Join after one still lines up with the last tween.
    if (step.tween) {
        _lastStart = step.start;
    }
    _steps.push_back(std::move(step));
    return true;
}

float SequenceTweener::TimelinePosition(float position) const
{
    return std::clamp(EasedProgress(position) * Duration(), 0.0f, Duration());
}

void SequenceTweener::ApplyRange(float from, float to, bool jump)
{
    const float timelineFrom = TimelinePosition(from);
    const float timelineTo = TimelinePosition(to);
    if (timelineTo >= timelineFrom) {
        MoveForward(timelineFrom, timelineTo, jump);
    } else {
        MoveBackward(timelineTo);
    }
    // True after a rewind to 0, as before the first move, so the next forward move also fires
    // callbacks placed at 0.
    _atCycleStart = jump && timelineTo == 0.0f;
}

bool SequenceTweener::CallbackDue(float start, float from, float to) const
{
    // A callback at the very start of a cycle fires when the cycle is entered; any other fires when
    // the timeline passes it going forward.
    return start <= to && (start > from || (_atCycleStart && start == from));
}

void SequenceTweener::MoveForward(float from, float to, bool jump)
{
    for (const Step& step : _steps) {
        if (IsKilled()) {
            return;
        }
        if (step.tween) {
            step.tween->GotoTime(to - step.start);
        } else if (!jump && step.callback && CallbackDue(step.start, from, to)) {
            step.callback();
        }
    }
}

void SequenceTweener::MoveBackward(float to)
{
    // Last placed goes first, so where steps share a value the earliest one writes last. Unstarted
    // steps are skipped, or going back could capture start values.
    for (auto step = _steps.rbegin(); step != _steps.rend(); ++step) {
        if (step->tween && step->tween->HasStarted()) {
            step->tween->GotoTime(to - step->start);
        }
    }
}

} // namespace Engine
