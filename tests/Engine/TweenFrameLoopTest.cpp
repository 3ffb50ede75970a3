/*
 * Drives tweens through the engine's own frame loop to check that time scale, pause and engine
 * reset reach them.
 */
#include "Support/EngineTestFixture.h"

#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Time.h"
#include "Engine/Tween/TweenScheduler.h"
#include "Engine/Tween/Tweens.h"

#include <gtest/gtest.h>

namespace {

using Engine::Tween;
using Engine::Tweens;

class TweenFrameLoop : public EngineTest::EngineTestFixture {
protected:
    float scaled = 0.0f;
    float unscaled = 0.0f;

    // The tween's callbacks keep a reference to value, so it must outlive the tween's last update;
    // the fixture's fields do.
    Tween Track(float& value)
    {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 0.5f);
    }
};

TEST_F(TweenFrameLoop, FramesMoveTweensOnInScaledAndUnscaledTime)
{
    Engine::Time::SetTimeScale(0.5f);
    Tween slow = Track(scaled);
    Tween steady = Track(unscaled).SetUnscaled();
    Frames(30); // half a second on the headless clock
    EXPECT_FALSE(steady.IsActive());
    EXPECT_EQ(unscaled, 1.0f);
    // At scale 0.5 the first 30 frames gave this tween only 0.25 s of its 0.5 s; the next 30
    // supply the rest.
    EXPECT_TRUE(slow.IsActive());
    Frames(30);
    EXPECT_FALSE(slow.IsActive());
    EXPECT_EQ(scaled, 1.0f);
}

TEST_F(TweenFrameLoop, PausedGameTimeHoldsScaledTweensOnly)
{
    Engine::Time::SetTimeScale(0.0f);
    Tween held = Track(scaled);
    Track(unscaled).SetUnscaled();
    // One second, twice what the unscaled tween needs.
    Frames(60);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_TRUE(held.IsActive());
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenFrameLoop, EngineResetForgetsEveryTween)
{
    Tween running = Track(scaled).SetLoops(-1);
    Frames(1);
    Engine::Runtime::Reset();
    EXPECT_FALSE(running.IsActive());
    EXPECT_EQ(Engine::TweenScheduler::ActiveCount(), 0);
}

} // namespace
