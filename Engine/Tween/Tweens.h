#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tween.h"
#include "Engine/Tween/ValueTweener.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Base/Vector3.h"

#include <cmath>
#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

class CanvasGroup;
class Graphic;
class RectTransform;
class Transform;

// Starts tweens. Every tween plays from the next scheduler update, in scaled time, with the
// out-quad ease, once, unless its handle says otherwise; it reads its start value when it starts.
// Punches and shakes keep their own rhythm (linear time) and end exactly where they started.
// A tween on an object ends silently when that object is destroyed.
class Tweens {
public:
    template <typename T>
    using Getter = std::type_identity_t<std::function<T()>>;
    template <typename T>
    using Setter = std::type_identity_t<std::function<void(const T&)>>;

    // A float, int, colour or vector through a getter and a setter; the type follows `end`.
    template <typename T>
    static Tween To(Getter<T> getter, Setter<T> setter, T end, float duration)
    {
        return Start(std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), Towards(end), duration,
                                                       DefaultEase));
    }

    static Sequence NewSequence();
    static Tween DelayedCall(float delay, std::function<void()> callback);

    static Tween Scale(const Ref<Transform>& transform, Vector3 end, float duration);
    static Tween Scale(const Ref<Transform>& transform, float end, float duration);
    // From a fixed scale rather than the one found at the first update, which a caller may have set
    // again in between.
    static Tween ScaleFrom(const Ref<Transform>& transform, float from, float end, float duration);
    // Local z rotation in degrees, the shortest way round.
    static Tween RotateZ(const Ref<Transform>& transform, float degrees, float duration);
    static Tween Move(const Ref<Transform>& transform, Vector3 worldEnd, float duration);
    // Moves to a world point in `count` hops, each arching `power` units up.
    static Tween Jump(const Ref<Transform>& transform, Vector3 worldEnd, float power, int count, float duration);
    static Tween PunchScale(const Ref<Transform>& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    static Tween PunchRotation(const Ref<Transform>& transform, float degrees, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // Shakes the local position around where it stands when the shake starts.
    static Tween ShakePosition(const Ref<Transform>& transform, float duration, Vector3 strength, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    static Tween ShakeRotation(const Ref<Transform>& transform, float duration, float degrees, int vibrato = 10,
                               float randomness = 90.0f, bool fadeOut = true);
    // The same punch and shake around a fixed rest value instead of the one found at the first update,
    // for a target that another motion may hold away from rest when the tween starts.
    static Tween PunchScaleAround(const Ref<Transform>& transform, Vector3 rest, Vector3 punch, float duration,
                                  int vibrato = 10, float elasticity = 1.0f);
    static Tween ShakeRotationAround(const Ref<Transform>& transform, float rest, float duration, float degrees,
                                     int vibrato = 10, float randomness = 90.0f, bool fadeOut = true);

    // Colour (all four channels) or alpha alone of an image or any other graphic.
    static Tween ToColor(const Ref<Graphic>& graphic, const Color& end, float duration);
    static Tween Fade(const Ref<Graphic>& graphic, float alpha, float duration);
    static Tween Fade(const Ref<CanvasGroup>& group, float alpha, float duration);
    static Tween MoveAnchored(const Ref<RectTransform>& rectangle, Vector2 end, float duration);

    // Every top-level tween of an object; returns how many were killed.
    template <typename T>
    static int Kill(const Ref<T>& target, bool complete = false)
    {
        return KillKey(Tween::KeyOf(target), complete);
    }
    static void KillAll(bool complete = false);

    static constexpr Ease DefaultEase = Ease::OutQuad;
    static constexpr Ease VibrationEase = Ease::Linear;

private:
    // Weighted so that progress 1 gives the end value exactly and 0 the start (unclamped, for out-back).
    static float Interpolate(float from, float to, float t) { return from * (1.0f - t) + to * t; }
    static int Interpolate(int from, int to, float t)
    {
        return static_cast<int>(std::lround(Interpolate(static_cast<float>(from), static_cast<float>(to), t)));
    }
    static Color Interpolate(const Color& from, const Color& to, float t) { return from * (1.0f - t) + to * t; }
    static Vector2 Interpolate(Vector2 from, Vector2 to, float t) { return from * (1.0f - t) + to * t; }
    static Vector3 Interpolate(Vector3 from, Vector3 to, float t) { return from * (1.0f - t) + to * t; }

    // Registers a tween with the scheduler and gives its handle.
    static Tween Start(const std::shared_ptr<Tweener>& tweener);
    // A tween of a value of an object: bound to the object's life and known as its target.
    template <typename T, typename Owner>
    static Tween OnObject(const Ref<Owner>& owner, Getter<T> getter, Setter<T> setter,
                          typename ValueTweener<T>::Curve curve, float duration, Ease ease = DefaultEase)
    {
        Tween tween = Start(std::make_shared<ValueTweener<T>>(std::move(getter), std::move(setter), std::move(curve),
                                                              duration, ease));
        tween.SetTarget(owner);
        return tween;
    }
    // Tweens of one property of a transform.
    static Tween OnLocalScale(const Ref<Transform>& transform, ValueTweener<Vector3>::Curve curve, float duration,
                              Ease ease = DefaultEase);
    static Tween OnPosition(const Ref<Transform>& transform, ValueTweener<Vector3>::Curve curve, float duration);
    static Tween OnLocalRotationZ(const Ref<Transform>& transform, ValueTweener<float>::Curve curve, float duration,
                                  Ease ease = DefaultEase);
    template <typename T>
    static typename ValueTweener<T>::Curve Towards(T end)
    {
        return [end](const T& start, float eased) { return Interpolate(start, end, eased); };
    }

    static int KillKey(const void* key, bool complete);
};

} // namespace Engine
