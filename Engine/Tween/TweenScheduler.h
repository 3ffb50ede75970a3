#pragma once

#include <memory>

namespace Engine {

class Tweener;

// Owns every top-level tween and moves them on once per frame, each in scaled or unscaled time.
// Tweens created while it updates wait for the next update; finished and killed ones leave after it.
class TweenScheduler {
public:
    static void Add(std::shared_ptr<Tweener> tween);
    // Hands a tween over to a sequence, which moves it from then on.
    static void Remove(const Tweener& tween);
    static void Update(float scaledDelta, float unscaledDelta);
    // Returns how many tweens it killed.
    static int KillTarget(const void* target, bool complete);
    static void KillAll(bool complete);
    static int ActiveCount();
};

} // namespace Engine
