/*
 * Steps frames with a fixed-step clock and checks how the frame delta, the scaled total and the
 * unscaled total respond to the time scale and to the bound on long frames. Settings made between
 * frames show up in the delta of the next one.
 */
#include "Support/EngineTestFixture.h"

#include "Engine/Loop/HeadlessClock.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Time.h"

#include <memory>

#include <limits>

using Engine::Time;

namespace {

using TimeTest = EngineTest::EngineTestFixture;

TEST_F(TimeTest, HeadlessFramesAdvanceAFixedStep)
{
    EXPECT_EQ(Time::FrameCount(), 0);
    Frames(60);
    EXPECT_EQ(Time::FrameCount(), 60);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(Time::ScaledTime(), 1.0f, 1e-5f);
    EXPECT_NEAR(Time::RealtimeSinceStartup(), 1.0, 1e-9);
}

TEST_F(TimeTest, TimeScaleChangeTakesEffectFromTheNextFrame)
{
    Frames(1);
    Time::SetTimeScale(0.5f);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 60.0f) << "this frame's delta is already set";
    Frames(1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f / 60.0f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 1.0f / 60.0f);

    Time::SetTimeScale(0.0f);
    Frames(10);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.0f);
    // One full frame, one at half speed and ten stopped ones add up to 1 + 0.5 + 0 = 1.5 steps;
    // unscaled time counts all twelve.
    EXPECT_NEAR(Time::ScaledTime(), 1.5f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledTime(), 12.0f / 60.0f, 1e-6f);
}

// A frame after the process was stopped or the machine slept counts as a short step of game time.
TEST_F(TimeTest, ALongFrameTakesAtMostTheMaximumDeltaOfGameTime)
{
    // Makes every frame an hour long.
    Engine::Runtime::SetClock(std::make_unique<Engine::HeadlessClock>(3600.0));
    Frames(1);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), Time::DefaultMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 3600.0f) << "unscaled time is not bounded";
    EXPECT_NEAR(Time::ScaledTime(), Time::DefaultMaximumDeltaTime, 1e-6f);

    Time::SetMaximumDeltaTime(0.5f);
    Time::SetTimeScale(0.5f);
    Frames(1);
    // 3600 s at half speed is 1800 s, cut to 0.5; bounding before scaling would have given 0.25.
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.5f) << "the bound applies to the scaled delta";

    // Rejected values leave the earlier bound in force.
    for (const float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        Time::SetMaximumDeltaTime(bad);
        EXPECT_FLOAT_EQ(Time::MaximumDeltaTime(), 0.5f) << bad;
    }
}

TEST_F(TimeTest, NegativeOrNonFiniteScaleBecomesZero)
{
    // NaN and infinity would otherwise spread into the running time totals, which could not
    // recover.
    for (const float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Time::SetTimeScale(bad);
        EXPECT_EQ(Time::TimeScale(), 0.0f);
    }
}

} // namespace
