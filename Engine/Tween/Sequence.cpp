/*
 * Builds up a sequence through chained calls on a handle that does not keep the sequence alive.
 * Tween steps go through PlaceTween, which checks them, marks them nested, places them and takes
 * them off the scheduler; intervals and callbacks go straight to the SequenceTweener. A refused
 * call logs a warning and leaves the chain usable, while a call on a sequence that is gone does
 * nothing.
 */
#include "Engine/Tween/Sequence.h"

#include "Engine/Base/Log.h"
#include "Engine/Tween/SequenceTweener.h"
#include "Engine/Tween/TweenScheduler.h"

#include <string>

namespace Engine {

Sequence::Sequence(const std::shared_ptr<SequenceTweener>& sequence) : Tween(sequence), _sequence(sequence) {}

void Sequence::Refused(const char* what) const
{
    Log::Warning(std::string("[Tween] Sequence refused ") + what + ": it has started, or the step is not a free tween.");
}

template <typename Placement>
Sequence& Sequence::PlaceTween(const Tween& tween, Placement place)
{
    const auto sequence = _sequence.lock();
    // Holding the step here keeps it alive until the scheduler call at the end.
    const auto step = tween.Lock();
    if (!sequence) {
        return *this;
    }
    // A sequence cannot hold itself, directly or through a sequence inside it.
    const bool free = step && !sequence->IsWithin(*step) && !step->IsNested() && !step->HasStarted() && !step->IsKilled();
    // Everything is checked before the first change, so a refused tween stays as it was.
    if (!free || sequence->HasStarted()) {
        Refused("a step");
        return *this;
    }
    // Nested first: a step never loops without end, so its length is known when it is placed.
    step->MarkNested(sequence);
    place(*sequence, step);
    TweenScheduler::Remove(*step);
    return *this;
}

Sequence& Sequence::Append(const Tween& tween)
{
    return PlaceTween(tween, [](SequenceTweener& sequence, const auto& step) { return sequence.Append(step); });
}

Sequence& Sequence::Join(const Tween& tween)
{
    return PlaceTween(tween, [](SequenceTweener& sequence, const auto& step) { return sequence.Join(step); });
}

Sequence& Sequence::Insert(float at, const Tween& tween)
{
    return PlaceTween(tween, [at](SequenceTweener& sequence, const auto& step) { return sequence.Insert(at, step); });
}

Sequence& Sequence::AppendInterval(float seconds)
{
    const auto sequence = _sequence.lock();
    // A false result means refusal; a missing sequence skips the call and the warning.
    if (sequence && !sequence->AppendInterval(seconds)) {
        Refused("an interval");
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback)
{
    const auto sequence = _sequence.lock();
    if (sequence && !sequence->AppendCallback(std::move(callback))) {
        Refused("a callback");
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> callback)
{
    const auto sequence = _sequence.lock();
    if (sequence && !sequence->InsertCallback(at, std::move(callback))) {
        Refused("a callback");
    }
    return *this;
}

} // namespace Engine
