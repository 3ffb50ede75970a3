#pragma once

#include "Engine/Tween/Ease.h"
#include "Engine/Tween/Easing.h"
#include "Engine/Tween/LoopType.h"
#include "Engine/Objects/Object.h"
#include "Engine/Objects/Ref.h"

#include <functional>
#include <memory>

namespace Engine {

class Tweener;

// A handle to a tween. It never keeps the tween alive: once the tween is killed, finished (with
// auto-kill, the default) or never existed, the handle reads inactive and every call is ignored.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<Tweener> tweener);

    bool IsActive() const;
    // Completing runs the tween to its end value and its completion callback first.
    void Kill(bool complete = false) const;

    Tween& SetEase(Ease ease, float overshoot = Easing::DefaultOvershoot);
    // A negative count loops without end.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetDelay(float seconds);
    // Unscaled tweens ignore the time scale; by default tweens follow it.
    Tween& SetUnscaled(bool unscaled = true);
    // With auto-kill off a finished tween stays active until it is killed.
    Tween& SetAutoKill(bool autoKill);
    Tween& OnComplete(std::function<void()> callback);
    // Ends the tween silently once the liveness test fails.
    Tween& SetLink(std::function<bool()> isAlive);
    // Ends the tween silently once the owner is destroyed.
    template <typename T>
    Tween& SetLink(const Ref<T>& owner)
    {
        return SetLink([owner] { return owner.IsAlive(); });
    }
    // What a getter/setter tween drives: killing the tweens of that object reaches it, and it ends
    // silently once the object is destroyed.
    template <typename T>
    Tween& SetTarget(const Ref<T>& target)
    {
        return SetTarget(KeyOf(target), [target] { return target.IsAlive(); });
    }

    // Objects are known by their engine-object address, whatever type a handle names them by.
    template <typename T>
    static const void* KeyOf(const Ref<T>& target)
    {
        return static_cast<const Object*>(target.Get());
    }

    // Length of one cycle in seconds; 0 for an inactive handle.
    float Duration() const;

    std::shared_ptr<Tweener> Lock() const { return _tweener.lock(); }

private:
    Tween& SetTarget(const void* key, std::function<bool()> isAlive);

    std::weak_ptr<Tweener> _tweener;
};

} // namespace Engine
