/*
 * Starts slow-motion beats and follows the global time scale one frame at a time until it is back
 * at exactly 1. From that it gets the deepest dip and the length in unscaled seconds, and checks
 * both against the pulse's magnitude, also when one pulse interrupts another.
 */
#include "Support/EffectsFixture.h"

#include "Effects/Feedback/SlowMoBeat.h"
#include "Engine/Loop/Time.h"

#include <algorithm>

namespace EffectsTest {
namespace {

using Engine::Time;
using Kelvaro::Effects::SlowMoBeat;

class SlowMoBeatTest : public EffectsFixture {
protected:
    void SetUp() override
    {
        EffectsFixture::SetUp();
        Frames(1);
    }

    struct Beat {
        float lowest = 1.0f;
        float seconds = 0.0f;
    };

    // Follows the time scale frame by frame until it is back at 1.
    Beat Follow(int limit = 120)
    {
        Beat beat;
        for (int frame = 1; frame <= limit; ++frame) {
            // The scale is still 1 right after a pulse, so a frame has to pass before the check.
            Frames(1);
            beat.lowest = std::min(beat.lowest, Time::TimeScale());
            if (Time::TimeScale() == 1.0f) {
                beat.seconds = static_cast<float>(frame) * FrameSeconds;
                return beat;
            }
        }
        // Not back within the limit: seconds stays 0 and the caller's length check fails.
        return beat;
    }
};

TEST_F(SlowMoBeatTest, TheDipAndItsLengthFollowTheMagnitudeAndEndAtExactlyOne)
{
    // The dip target is 0.85 - 0.5 * magnitude and the length about 0.2 + 0.14 * magnitude
    // seconds, with the magnitude capped at 1: 0.55 gives 0.575 and 0.277, and 5 gives the same as
    // 1.
    const struct {
        float magnitude;
        float target;
        float whole;
    } beats[] = {{0.55f, 0.575f, 0.277f}, {0.75f, 0.475f, 0.305f}, {1.0f, 0.35f, 0.34f}, {5.0f, 0.35f, 0.34f},
                 {0.011f, 0.8445f, 0.2016f}};
    for (const auto& expected : beats) {
        SCOPED_TRACE(expected.magnitude);
        SlowMoBeat::Pulse(expected.magnitude);
        const Beat beat = Follow();
        EXPECT_NEAR(beat.lowest, expected.target, 0.01f);
        EXPECT_NEAR(beat.seconds, expected.whole, 1.5f * FrameSeconds) << "on unscaled time";
        EXPECT_EQ(Time::TimeScale(), 1.0f);
        Frames(1);
    }
}

TEST_F(SlowMoBeatTest, TinyOrNegativeMagnitudesLeaveARunningBeatAlone)
{
    for (float magnitude : {0.0f, 0.01f, -2.0f}) {
        SlowMoBeat::Pulse(magnitude);
        Frames(3);
        EXPECT_EQ(Time::TimeScale(), 1.0f) << magnitude;
    }
    SlowMoBeat::Pulse(1.0f);
    Frames(6);
    const float dipping = Time::TimeScale();
    ASSERT_LT(dipping, 1.0f);
    SlowMoBeat::Pulse(0.005f);
    EXPECT_EQ(Time::TimeScale(), dipping);
    Frames(1);
    EXPECT_LT(Time::TimeScale(), dipping) << "the beat goes on";
}

TEST_F(SlowMoBeatTest, ASecondPulseRestartsTheDipFromOne)
{
    SlowMoBeat::Pulse(1.0f);
    Frames(8);
    ASSERT_LT(Time::TimeScale(), 0.6f);
    SlowMoBeat::Pulse(0.55f);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    const Beat beat = Follow();
    EXPECT_NEAR(beat.lowest, 0.575f, 0.01f) << "only the new beat's dip";
    EXPECT_NEAR(beat.seconds, 0.277f, 1.5f * FrameSeconds);
    // Half a second outlasts the first beat's 0.34 s, so a leftover of it would show.
    Frames(30);
    EXPECT_EQ(Time::TimeScale(), 1.0f);
}

} // namespace
} // namespace EffectsTest
