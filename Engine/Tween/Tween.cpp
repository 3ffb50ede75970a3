/*
 * Forwards calls on a handle to the tweener behind it, if that still exists. The handle holds only
 * a weak pointer; locking it gives a shared one that keeps the tweener alive until the call
 * returns, even if a callback drops it from the scheduler meanwhile. The setters return the
 * handle, so calls can be chained whether or not the tween is still there.
 */
#include "Engine/Tween/Tween.h"

#include "Engine/Tween/Tweener.h"

namespace Engine {

Tween::Tween(std::weak_ptr<Tweener> tweener) : _tweener(std::move(tweener)) {}

bool Tween::IsActive() const
{
    const auto tweener = _tweener.lock();
    // A killed tweener can stay in memory until the scheduler sweeps it out, so existing is not
    // enough.
    return tweener && tweener->IsActive();
}

void Tween::Kill(bool complete) const
{
    const auto tweener = _tweener.lock();
    // A step belongs to its sequence: only the sequence as a whole can be killed.
    if (tweener && !tweener->IsNested()) {
        tweener->Kill(complete);
    }
}

Tween& Tween::SetEase(Ease ease, float overshoot)
{
    if (const auto tweener = _tweener.lock()) {
        tweener->SetEase(ease, overshoot);
    }
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type)
{
    if (const auto tweener = _tweener.lock()) {
        tweener->SetLoops(loops, type);
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds)
{
    if (const auto tweener = _tweener.lock()) {
        tweener->SetDelay(seconds);
    }
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled)
{
    if (const auto tweener = _tweener.lock()) {
        tweener->SetUnscaled(unscaled);
    }
    return *this;
}

Tween& Tween::SetAutoKill(bool autoKill)
{
    if (const auto tweener = _tweener.lock()) {
        tweener->SetAutoKill(autoKill);
    }
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback)
{
    if (const auto tweener = _tweener.lock()) {
        tweener->SetOnComplete(std::move(callback));
    }
    return *this;
}

Tween& Tween::SetLink(std::function<bool()> isAlive)
{
    if (const auto tweener = _tweener.lock()) {
        tweener->SetLink(std::move(isAlive));
    }
    return *this;
}

Tween& Tween::SetTarget(const void* key, std::function<bool()> isAlive)
{
    if (const auto tweener = _tweener.lock()) {
        // The key only serves for comparison when killing by target; the liveness test is what
        // notices that the object has gone.
        tweener->SetTarget(key);
        tweener->SetTargetLiveness(std::move(isAlive));
    }
    return *this;
}

float Tween::Duration() const
{
    const auto tweener = _tweener.lock();
    return tweener ? tweener->Duration() : 0.0f;
}

} // namespace Engine
