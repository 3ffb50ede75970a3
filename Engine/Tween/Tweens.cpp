/*
 * Builds the ready-made tweens. Apart from sequences and timers, they consist of a getter, a
 * setter and a curve that turns the start value and eased progress into the value to write; many
 * just pick a curve and pass it to a helper for one property. The scheduler owns what is started
 * here, while the caller gets a weak handle and may drop it. The lambdas hold their own copies of
 * handles and paths because they run after the function that made them has returned.
 */
#include "Engine/Tween/Tweens.h"

#include "Engine/Objects/Transform.h"
#include "Engine/Tween/SequenceTweener.h"
#include "Engine/Tween/TweenScheduler.h"
#include "Engine/Tween/Vibration.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectTransform.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace Engine {

namespace {

// A punch or shake path added to the start value.
ValueTweener<Vector3>::Curve Along(const Vibration& path)
{
    // Swings round wherever the value stood when the tween started, so one begun halfway through
    // another keeps that offset.
    return [path](const Vector3& start, float eased) { return start + path.At(eased); };
}

ValueTweener<float>::Curve AlongZ(const Vibration& path)
{
    return [path](const float& start, float eased) { return start + path.At(eased).z; };
}

// The same paths added to a fixed rest value.
ValueTweener<Vector3>::Curve Around(const Vibration& path, Vector3 rest)
{
    // Ignores the captured start. With rest 1 and a punch begun while the scale is 1.2, the swing
    // is still round 1, so repeated punches don't drift.
    return [path, rest](const Vector3&, float eased) { return rest + path.At(eased); };
}

ValueTweener<float>::Curve AroundZ(const Vibration& path, float rest)
{
    return [path, rest](const float&, float eased) { return rest + path.At(eased).z; };
}

} // namespace

Tween Tweens::Start(const std::shared_ptr<Tweener>& tweener)
{
    TweenScheduler::Add(tweener);
    return Tween(tweener);
}

Sequence Tweens::NewSequence()
{
    auto sequence = std::make_shared<SequenceTweener>();
    // Scheduled while still empty: steps must be placed before its first update, which would
    // finish an empty sequence and, with auto-kill on, end it at once.
    TweenScheduler::Add(sequence);
    return Sequence(sequence);
}

Tween Tweens::DelayedCall(float delay, std::function<void()> callback)
{
    Sequence timer = NewSequence();
    // The sequence has a length but no steps. Killing it with complete set runs the callback
    // early, a plain kill drops it, and a delay of zero or less fires on the first update.
    timer.AppendInterval(delay).OnComplete(std::move(callback));
    return timer;
}

Tween Tweens::OnLocalScale(const Ref<Transform>& transform, ValueTweener<Vector3>::Curve curve, float duration, Ease ease)
{
    return OnObject<Vector3>(
        transform, [transform] { return transform->LocalScale(); },
        [transform](const Vector3& scale) { transform->SetLocalScale(scale); }, std::move(curve), duration, ease);
}

Tween Tweens::OnPosition(const Ref<Transform>& transform, ValueTweener<Vector3>::Curve curve, float duration)
{
    return OnObject<Vector3>(
        transform, [transform] { return transform->Position(); },
        [transform](const Vector3& position) { transform->SetPosition(position); }, std::move(curve), duration);
}

Tween Tweens::OnLocalRotationZ(const Ref<Transform>& transform, ValueTweener<float>::Curve curve, float duration,
                               Ease ease)
{
    return OnObject<float>(
        transform, [transform] { return transform->LocalRotationZ(); },
        [transform](const float& angle) { transform->SetLocalRotationZ(angle); }, std::move(curve), duration, ease);
}

Tween Tweens::Scale(const Ref<Transform>& transform, Vector3 end, float duration)
{
    return OnLocalScale(transform, Towards(end), duration);
}

Tween Tweens::Scale(const Ref<Transform>& transform, float end, float duration)
{
    return Scale(transform, Vector3(end, end, end), duration);
}

Tween Tweens::ScaleFrom(const Ref<Transform>& transform, float from, float end, float duration)
{
    const Vector3 start(from, from, from);
    const Vector3 finish(end, end, end);
    // The captured start goes unused, so the scale jumps to the given one on the first move, not
    // when the tween is made; during a delay the old scale still shows.
    return OnLocalScale(
        transform, [start, finish](const Vector3&, float eased) { return Interpolate(start, finish, eased); }, duration);
}

Tween Tweens::RotateZ(const Ref<Transform>& transform, float degrees, float duration)
{
    return OnLocalRotationZ(
        transform,
        [degrees](const float& start, float eased) {
            // Takes the shorter way round, as remainder gives -180 to 180. From 350 to 10 the
            // difference of -340 becomes 20, so the turn ends at 370, the same angle as 10. Asking
            // for 360 from 0 gives no turn at all.
            const float turn = std::remainder(degrees - start, 360.0f);
            return start + turn * eased;
        },
        duration);
}

Tween Tweens::Move(const Ref<Transform>& transform, Vector3 worldEnd, float duration)
{
    return OnPosition(transform, Towards(worldEnd), duration);
}

Tween Tweens::Jump(const Ref<Transform>& transform, Vector3 worldEnd, float power, int count, float duration)
{
    const float hops = static_cast<float>(std::max(count, 1));
    return OnPosition(
        transform,
        [worldEnd, power, hops](const Vector3& start, float eased) {
            // The hop's own fraction, so the landings (and the end) sit exactly on the line.
            const float hop = hops * eased;
            // With two hops and power 3, eased 0.25 is halfway through the first hop and lifts by
            // 3; eased 0.5 gives a fraction of 0, which is a landing.
            const float lift = power * std::abs(std::sin(std::numbers::pi_v<float> * (hop - std::floor(hop))));
            return Interpolate(start, worldEnd, eased) + Vector3(0.0f, lift, 0.0f);
        },
        duration);
}

Tween Tweens::PunchScale(const Ref<Transform>& transform, Vector3 punch, float duration, int vibrato, float elasticity)
{
    const Vibration path = Vibration::Punch(punch, duration, vibrato, elasticity);
    return OnLocalScale(transform, Along(path), duration, VibrationEase);
}

Tween Tweens::PunchRotation(const Ref<Transform>& transform, float degrees, float duration, int vibrato,
                            float elasticity)
{
    const Vibration path = Vibration::Punch(Vector3(0.0f, 0.0f, degrees), duration, vibrato, elasticity);
    return OnLocalRotationZ(transform, AlongZ(path), duration, VibrationEase);
}

Tween Tweens::ShakePosition(const Ref<Transform>& transform, float duration, Vector3 strength, int vibrato,
                           float randomness, bool fadeOut)
{
    const Vibration path = Vibration::Shake(strength, duration, vibrato, randomness, fadeOut);
    // Unlike Move and Jump, this works on the local position, so a parent that moves meanwhile
    // still carries the object along.
    return OnObject<Vector3>(
        transform, [transform] { return transform->LocalPosition(); },
        [transform](const Vector3& position) { transform->SetLocalPosition(position); }, Along(path), duration,
        VibrationEase);
}

Tween Tweens::ShakeRotation(const Ref<Transform>& transform, float duration, float degrees, int vibrato,
                           float randomness, bool fadeOut)
{
    const Vibration path = Vibration::Shake(Vector3(0.0f, 0.0f, degrees), duration, vibrato, randomness, fadeOut);
    return OnLocalRotationZ(transform, AlongZ(path), duration, VibrationEase);
}

Tween Tweens::PunchScaleAround(const Ref<Transform>& transform, Vector3 rest, Vector3 punch, float duration,
                               int vibrato, float elasticity)
{
    const Vibration path = Vibration::Punch(punch, duration, vibrato, elasticity);
    return OnLocalScale(transform, Around(path, rest), duration, VibrationEase);
}

Tween Tweens::ShakeRotationAround(const Ref<Transform>& transform, float rest, float duration, float degrees,
                                  int vibrato, float randomness, bool fadeOut)
{
    const Vibration path = Vibration::Shake(Vector3(0.0f, 0.0f, degrees), duration, vibrato, randomness, fadeOut);
    return OnLocalRotationZ(transform, AroundZ(path, rest), duration, VibrationEase);
}

Tween Tweens::ToColor(const Ref<Graphic>& graphic, const Color& end, float duration)
{
    // Writes the whole colour, alpha included, so when a Fade runs on the same graphic, whichever
    // of the two moves last in the frame decides the alpha.
    return OnObject<Color>(
        graphic, [graphic] { return graphic->color; }, [graphic](const Color& colour) { graphic->color = colour; },
        Towards(end), duration);
}

Tween Tweens::Fade(const Ref<Graphic>& graphic, float alpha, float duration)
{
    // Touches alpha alone, so the rest of the colour can be changed by other code while this runs.
    return OnObject<float>(
        graphic, [graphic] { return graphic->color.a; }, [graphic](const float& a) { graphic->color.a = a; },
        Towards(alpha), duration);
}

Tween Tweens::Fade(const Ref<CanvasGroup>& group, float alpha, float duration)
{
    return OnObject<float>(
        group, [group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, Towards(alpha),
        duration);
}

Tween Tweens::MoveAnchored(const Ref<RectTransform>& rectangle, Vector2 end, float duration)
{
    return OnObject<Vector2>(
        rectangle, [rectangle] { return rectangle->AnchoredPosition(); },
        [rectangle](const Vector2& position) { rectangle->SetAnchoredPosition(position); }, Towards(end), duration);
}

// The scheduler works on a copy of its list, so tweens started by completion callbacks along the
// way survive.
void Tweens::KillAll(bool complete) { TweenScheduler::KillAll(complete); }

// Expects a key as made by Tween::KeyOf. Only the scheduler's own list is searched, so steps
// inside a sequence are not matched; a null key kills nothing and returns 0.
int Tweens::KillKey(const void* key, bool complete) { return TweenScheduler::KillTarget(key, complete); }

} // namespace Engine
