#include "Support/EngineTestFixture.h"

#include "Engine/Loop/Time.h"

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
    EXPECT_NEAR(Time::ScaledTime(), 1.5f / 60.0f, 1e-6f);
    EXPECT_NEAR(Time::UnscaledTime(), 12.0f / 60.0f, 1e-6f);
}

TEST_F(TimeTest, NegativeOrNonFiniteScaleBecomesZero)
{
    for (const float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Time::SetTimeScale(bad);
        EXPECT_EQ(Time::TimeScale(), 0.0f);
    }
}

} // namespace
