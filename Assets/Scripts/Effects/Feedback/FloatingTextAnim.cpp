/*
 * Plays a popup's one-time motion with tweens and then destroys its object. The start step reads
 * the object's world position and takes one of two paths, depending on whether a fly target is
 * set; both begin at a small scale and schedule the removal up front. The flight has two stages: a
 * hop runs first, and its completion callback starts the jump. Callbacks hold a reference to the
 * component and test it before use, since the popup may be gone by the time they run.
 */
#include "Effects/Feedback/FloatingTextAnim.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"

namespace Kelvaro::Effects {

namespace {

constexpr float StartScale = 0.4f;

void SetUniformScale(const Engine::Ref<Engine::RectTransform>& rt, float scale)
{
    rt->SetLocalScale(Engine::Vector3(scale, scale, scale));
}

} // namespace

void FloatingTextAnim::Awake()
{
    _cg = GetComponent<Engine::CanvasGroup>();
    _rt = GetComponent<Engine::RectTransform>();
}

void FloatingTextAnim::Start()
{
    const Engine::Vector3 start = GetTransform()->Position();
    if (flyTarget) {
        PlayFlyToTarget(start);
    } else {
        PlayDrift(start);
    }
}

void FloatingTextAnim::PlayDrift(Engine::Vector3 start)
{
    const float d = duration;
    SetUniformScale(_rt, StartScale);
    Engine::Tweens::Move(_rt, start + Engine::Vector3(0.0f, DriftRise, 0.0f), d).SetEase(Engine::Ease::Linear);
    // The two scale steps take 15% and 85% of the duration, so they end together with the move:
    // 0.165 s and 0.935 s of 1.1 s.
    Engine::Tweens::NewSequence()
        .Append(Engine::Tweens::Scale(_rt, 1.25f, 0.15f * d).SetEase(Engine::Ease::OutBack, 1.4f))
        .Append(Engine::Tweens::Scale(_rt, 0.95f, 0.85f * d).SetEase(Engine::Ease::InOutSine));
    if (_cg) {
        Engine::Tweens::Fade(_cg, 0.0f, d).SetEase(Engine::Ease::InCubic);
    }
    DestroyAfterDuration();
}

void FloatingTextAnim::PlayFlyToTarget(Engine::Vector3 start)
{
    const float d = duration;
    // Hop and flight add up to the whole duration: 0.255 s and 0.595 s of 0.85 s.
    const float pop = 0.3f * d;
    const float fly = 0.7f * d;
    SetUniformScale(_rt, StartScale);
    Engine::Sequence grow = Engine::Tweens::NewSequence();
    grow.Append(Engine::Tweens::Scale(_rt, 1.3f, pop / 2.0f).SetEase(Engine::Ease::OutBack, 1.5f))
        .Append(Engine::Tweens::Scale(_rt, 1.1f, pop / 2.0f).SetEase(Engine::Ease::InOutSine));
    Engine::Sequence popUp = Engine::Tweens::NewSequence();
    popUp.Append(Engine::Tweens::Move(_rt, start + Engine::Vector3(0.0f, PopRise, 0.0f), pop).SetEase(Engine::Ease::OutQuad))
        .Join(grow);
    const Engine::Ref<FloatingTextAnim> self = this;
    popUp.OnComplete([self, fly] {
        if (self && self->flyTarget && self->_rt) {
            self->FlyOnto(self->flyTarget, fly);
        }
    });
    DestroyAfterDuration();
}

// The target is read once, here: one that moves later is not followed.
void FloatingTextAnim::FlyOnto(Engine::Ref<Engine::RectTransform> target, float flySeconds)
{
    Engine::Tweens::Jump(_rt, target->Position(), JumpPower, 1, flySeconds).SetEase(Engine::Ease::InCubic);
    Engine::Tweens::Scale(_rt, 0.55f, flySeconds).SetEase(Engine::Ease::InCubic);
    if (_cg) {
        Engine::Tweens::Fade(_cg, 0.4f, flySeconds).SetEase(Engine::Ease::Linear);
    }
}

void FloatingTextAnim::DestroyAfterDuration()
{
    const Engine::Ref<FloatingTextAnim> self = this;
    // The grace time lets tweens of the full duration reach their end values before the object
    // goes.
    Engine::Tweens::DelayedCall(duration + DestroyGrace, [self] {
        if (self) {
            Engine::Object::Destroy(self->GetGameObject());
        }
    }).SetUnscaled();
}

} // namespace Kelvaro::Effects
