/*
 * Checks tweens that act on a game object's transform: the paths they take, the values they end
 * on, and what happens when an object they depend on is destroyed. The fixture makes one object
 * with a known position, scale and rotation, and the tests step the clock to moments where the
 * path has an easily computed value. The last tests look at the ties between tweens and objects:
 * target, link and membership in a sequence.
 */
#include "Support/TweenTestFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Random.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Objects/Transform.h"
#include "Engine/Tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

namespace {

using Engine::Ease;
using Engine::GameObject;
using Engine::Ref;
using Engine::Transform;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;

class TweenOnObjects : public EngineTest::TweenTestFixture {
protected:
    void SetUp() override
    {
        TweenTestFixture::SetUp();
        // Shakes draw on random numbers; a fixed seed keeps their limits below repeatable.
        Engine::Random::InitState(7);
        object = GameObject::Create("Tweened");
        transform = object->GetTransform();
        transform->SetLocalPosition({10.0f, 20.0f, 0.0f});
        transform->SetLocalScale({2.0f, 2.0f, 2.0f});
        transform->SetLocalRotationZ(30.0f);
    }
    void TearDown() override
    {
        TweenTestFixture::TearDown();
        Engine::Runtime::Reset();
    }

    Ref<GameObject> object;
    Ref<Transform> transform;
};

TEST_F(TweenOnObjects, RotationTakesTheShortWayRound)
{
    transform->SetLocalRotationZ(350.0f);
    Tweens::RotateZ(transform, 10.0f, 1.0f).SetEase(Ease::Linear);
    Seconds(0.5f);
    // From 350 to 10 the short way is 20 degrees up, so the middle is 360; the long way would pass
    // 180. The remainder makes 360 and 0 count as the same angle.
    EXPECT_NEAR(std::remainder(transform->LocalRotationZ(), 360.0f), 0.0f, 1e-3f);
    Seconds(0.5f);
    EXPECT_NEAR(std::remainder(transform->LocalRotationZ() - 10.0f, 360.0f), 0.0f, 1e-3f);
}

TEST_F(TweenOnObjects, ScaleFromIgnoresAScaleSetBeforeItsFirstUpdate)
{
    Tweens::ScaleFrom(transform, 0.4f, 1.0f, 1.0f).SetEase(Ease::Linear);
    transform->SetLocalScale({3.0f, 3.0f, 3.0f});
    Seconds(0.5f);
    // Halfway from 0.4 to 1. Starting from the 3 set above would give 2.
    EXPECT_NEAR(transform->LocalScale().y, 0.7f, 1e-3f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(transform->LocalScale().z, 1.0f);
}

TEST_F(TweenOnObjects, JumpArcsToItsPowerAndLandsBetweenHops)
{
    transform->SetPosition({0.0f, 0.0f, 0.0f});
    // Two hops in one second take 0.5 s each, so the first peaks at 0.25 s, a quarter of the way
    // along x, and lands at 0.5 s.
    Tweens::Jump(transform, Vector3(40.0f, 0.0f, 0.0f), 60.0f, 2, 1.0f).SetEase(Ease::Linear);
    Seconds(0.25f);
    EXPECT_NEAR(transform->Position().y, 60.0f, 1e-3f);
    EXPECT_NEAR(transform->Position().x, 10.0f, 1e-3f);
    Seconds(0.25f);
    EXPECT_NEAR(transform->Position().y, 0.0f, 1e-3f);
}

TEST_F(TweenOnObjects, PunchPeaksAfterAThirdAndGoesOutOnceAndBack)
{
    // A 0.18 s punch with vibrato 3 swings out once: the peak at 0.06 s, home at 0.18 s.
    transform->SetLocalScale(Vector3::One());
    // The duration is 12 frames of 1/64 s, so its first third ends exactly on the fourth frame and
    // the loop below covers the other eight.
    Tweens::PunchScale(transform, Vector3(0.04f, 0.04f, 0.04f), 0.1875f, 3, 0.5f);
    Seconds(0.0625f);
    EXPECT_NEAR(transform->LocalScale().x, 1.04f, 1e-5f);
    float lowest = 2.0f;
    for (int frame = 0; frame < 8; ++frame) {
        Frames(1);
        lowest = std::min(lowest, transform->LocalScale().x);
    }
    EXPECT_GE(lowest, 1.0f - 1e-6f); // two swings: out and straight home, never past the start
    // Exact, so that repeated punches cannot make the scale creep.
    EXPECT_EQ(transform->LocalScale(), Vector3::One());
}

TEST_F(TweenOnObjects, LongerPunchSwingsBackPastTheStartByItsElasticity)
{
    transform->SetLocalScale(Vector3(0.85f, 0.85f, 0.85f));
    Tweens::PunchScale(transform, Vector3(0.2f, 0.2f, 0.2f), 1.0f, 3, 0.5f);
    float lowest = 1.0f;
    float highest = 0.0f;
    for (int frame = 0; frame < 64; ++frame) {
        Frames(1);
        lowest = std::min(lowest, transform->LocalScale().x);
        highest = std::max(highest, transform->LocalScale().x);
    }
    // The first swing reaches the full punch: 0.85 + 0.2. The second goes the other way, down to
    // 0.85 - 0.05 = 0.80.
    EXPECT_NEAR(highest, 1.05f, 1e-3f);
    EXPECT_NEAR(lowest, 0.85f - 0.2f * 0.5f * 0.5f, 1e-3f); // the second swing, half-faded, times elasticity
    EXPECT_EQ(transform->LocalScale(), Vector3(0.85f, 0.85f, 0.85f));
}

TEST_F(TweenOnObjects, ShakeStaysWithinItsStrengthAndFadesOut)
{
    const Vector3 rest = transform->LocalPosition();
    Tweens::ShakePosition(transform, 1.0f, Vector3(10.0f, 10.0f, 0.0f), 10, 90.0f, true);
    float furthestEarly = 0.0f;
    float furthestLate = 0.0f;
    for (int frame = 0; frame < 64; ++frame) {
        Frames(1);
        const float distance = Vector3::Distance(transform->LocalPosition(), rest);
        // The strength limits the length of the offset, not each axis; full offsets on both axes
        // would reach about 14.1.
        EXPECT_LE(distance, 10.0f + 1e-3f);
        // Compares the first quarter of the shake with the last. The frames between count only
        // towards the limit above.
        if (frame < 16) {
            furthestEarly = std::max(furthestEarly, distance);
        } else if (frame >= 48) {
            furthestLate = std::max(furthestLate, distance);
        }
    }
    EXPECT_GT(furthestEarly, 5.0f);
    EXPECT_LT(furthestLate, furthestEarly / 2.0f);
    EXPECT_EQ(transform->LocalPosition(), rest);
}

TEST_F(TweenOnObjects, DestroyedTargetEndsItsTweenSilently)
{
    bool completed = false;
    Tween tween = Tweens::Scale(transform, 5.0f, 1.0f).OnComplete([&] { completed = true; });
    Seconds(0.25f);
    // Three quarters of the tween are still to run, so the target disappears under a tween in
    // progress.
    Engine::Object::DestroyImmediate(object);
    Seconds(1.0f);
    EXPECT_FALSE(tween.IsActive());
    // Ending through a lost target is not completion, so the callback must stay silent.
    EXPECT_FALSE(completed);
    EXPECT_EQ(Engine::TweenScheduler::ActiveCount(), 0);
}

TEST_F(TweenOnObjects, StepOnADestroyedTargetDropsOutWhileItsSequenceGoesOn)
{
    Ref<GameObject> other = GameObject::Create("Overlay");
    float value = 0.0f;
    Engine::Sequence sequence = Tweens::NewSequence();
    // The joined step lasts 1 s and sets the sequence's length; the step that loses its target
    // would have ended at 0.5 s.
    sequence.Append(Tweens::Scale(other->GetTransform(), 3.0f, 0.5f))
        .Join(Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f));
    Seconds(0.25f);
    Engine::Object::DestroyImmediate(other);
    Seconds(0.75f);
    // The remaining step still finishes on time, at 0.25 + 0.75 = 1 s.
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenOnObjects, LinkedTweenDiesWithItsOwner)
{
    Ref<GameObject> owner = GameObject::Create("Owner");
    float alpha = 0.0f;
    bool completed = false;
    // The callbacks touch only a local value, so the link is all that ties this endless tween to
    // the owner.
    Tween glow = Tweens::To([&] { return alpha; }, [&](float a) { alpha = a; }, 1.0f, 0.25f)
                     .SetLoops(-1, Engine::LoopType::Yoyo)
                     .SetLink(owner)
                     .OnComplete([&] { completed = true; });
    Seconds(0.125f);
    const float reached = alpha;
    Engine::Object::DestroyImmediate(owner);
    Seconds(0.5f);
    EXPECT_EQ(alpha, reached);
    EXPECT_FALSE(glow.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenOnObjects, KillByTargetStopsEveryTweenOfThatObjectOnly)
{
    Ref<GameObject> other = GameObject::Create("Other");
    Tween scale = Tweens::Scale(transform, 1.0f, 1.0f);
    Tween rotation = Tweens::RotateZ(transform, 90.0f, 1.0f);
    Tween untouched = Tweens::Scale(other->GetTransform(), 1.0f, 1.0f);
    float value = 0.0f;
    // Tweens::To knows only its two callbacks, so SetTarget is what lets a kill by target find
    // this tween.
    Tween byTarget = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetTarget(transform);
    Seconds(0.25f);
    // Passing true finishes the tweens, so the checks below expect end values rather than those at
    // 0.25 s.
    EXPECT_EQ(Tweens::Kill(transform, true), 3);
    EXPECT_EQ(transform->LocalScale(), Vector3::One());
    EXPECT_NEAR(transform->LocalRotationZ(), 90.0f, 1e-4f);
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(scale.IsActive() || rotation.IsActive() || byTarget.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    // An empty target matches nothing, even though a tween on the other object is still running.
    EXPECT_EQ(Tweens::Kill(Ref<Transform>(), true), 0);
}

} // namespace
