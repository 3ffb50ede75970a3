#pragma once

#include "Engine/Tween/Tween.h"

#include <functional>
#include <memory>

namespace Engine {

class SequenceTweener;

// A handle to a sequence, which plays from the frame it is made in. "Append" starts a step when
// everything before it has ended, "Join" together with the step placed last, "Insert" at a given time.
// A tween placed in a sequence leaves the scheduler and runs on the sequence's clock; steps can only
// be placed before the sequence's first update.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(const std::shared_ptr<SequenceTweener>& sequence);

    Sequence& Append(const Tween& tween);
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float at, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

private:
    template <typename Placement>
    Sequence& PlaceTween(const Tween& tween, Placement place);
    void Refused(const char* what) const;

    std::weak_ptr<SequenceTweener> _sequence;
};

} // namespace Engine
