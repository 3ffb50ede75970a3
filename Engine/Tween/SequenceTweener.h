#pragma once

#include "Engine/Tween/Tweener.h"

#include <memory>
#include <vector>

namespace Engine {

// Steps placed on one timeline: tweens and callbacks, each at its own start time. Steps start (and
// capture their start values) when the timeline reaches them.
class SequenceTweener final : public Tweener {
public:
    SequenceTweener();

    // Each returns false, changing nothing, once the sequence has started.
    bool Append(std::shared_ptr<Tweener> tween);
    // Starts together with the step appended or inserted last.
    bool Join(std::shared_ptr<Tweener> tween);
    bool Insert(float at, std::shared_ptr<Tweener> tween);
    bool AppendInterval(float seconds);
    bool AppendCallback(Callback callback);
    bool InsertCallback(float at, Callback callback);

protected:
    void OnStart() override {}
    void ApplyRange(float from, float to, bool jump) override;

private:
    struct Step {
        float start = 0.0f;
        std::shared_ptr<Tweener> tween;
        Callback callback;
    };

    bool Place(Step step);
    float TimelinePosition(float position) const;
    void MoveForward(float from, float to, bool jump);
    void MoveBackward(float to);
    bool CallbackDue(float start, float from, float to) const;

    std::vector<Step> _steps;
    float _lastStart = 0.0f;
    bool _atCycleStart = true;
};

} // namespace Engine
