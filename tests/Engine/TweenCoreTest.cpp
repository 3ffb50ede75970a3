/*
 * Checks the life of a tween from creation to its end: when it reads its start value, how it
 * follows its ease, delay, loops and time base, and the ways it can stop. Tests build a tween,
 * step time with Frames or Seconds, and compare the driven value and the callback counts. Nothing
 * moves until time is stepped, so settings chained after creation still count. Times are mostly
 * sums of 1/64 s steps, which floats hold exactly, so many results can be compared for equality.
 */
#include "Support/LogRecorder.h"
#include "Support/TweenTestFixture.h"

#include "Engine/Tween/Tweens.h"

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::Ease;
using Engine::LoopType;
using Engine::Tween;
using Engine::Tweens;

class TweenCore : public EngineTest::TweenTestFixture {
protected:
    float value = 0.0f;

    // The getter and setter capture the fixture, so the tween reads and writes the shared value
    // directly; a test may also overwrite it from outside to see whether the tween notices.
    Tween FloatTo(float end, float duration)
    {
        return Tweens::To([this] { return value; }, [this](float v) { value = v; }, end, duration);
    }
};

struct TimingCase {
    const char* name;
    bool unscaled;
    float timeScale;
    // Frames of 1/64 s until a one-second tween ends; 0: it never moves.
    int framesToEnd;
};

// GoogleTest finds this by name lookup and uses it to show a readable case name instead of the raw
// bytes of the struct.
void PrintTo(const TimingCase& timing, std::ostream* out) { *out << timing.name; }

class TweenTiming : public TweenCore, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(TweenTiming, EndsOnItsValueAfterItsDurationInItsOwnTime)
{
    const TimingCase& c = GetParam();
    int completions = 0;
    Tween tween = FloatTo(8.0f, 1.0f).SetEase(Ease::Linear).SetUnscaled(c.unscaled).OnComplete([&] { ++completions; });
    // Scaled time stands still here, so no number of frames can finish the tween; 256 of them are
    // four real seconds.
    if (c.framesToEnd == 0) {
        Frames(256, c.timeScale);
        EXPECT_EQ(value, 0.0f);
        EXPECT_TRUE(tween.IsActive());
        return;
    }
    // Stops one frame short, so the tween can be caught ending too early as well as too late.
    Frames(c.framesToEnd - 1, c.timeScale);
    EXPECT_LT(value, 8.0f);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(completions, 0);
    Frames(1, c.timeScale);
    EXPECT_EQ(value, 8.0f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(completions, 1);
}

// At half speed a 1/64 s frame adds 1/128 s of scaled time, so one second takes 128 frames;
// unscaled tweens need 64 whatever the scale. The names become part of the test names, so they
// must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(TimeBases, TweenTiming,
                         ::testing::Values(TimingCase{"ScaledAtFullSpeed", false, 1.0f, 64},
                                           TimingCase{"ScaledAtHalfSpeed", false, 0.5f, 128},
                                           TimingCase{"ScaledWhilePaused", false, 0.0f, 0},
                                           TimingCase{"UnscaledAtHalfSpeed", true, 0.5f, 64},
                                           TimingCase{"UnscaledWhilePaused", true, 0.0f, 64}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenCore, EasesBetweenTheStartReadWhenItStartsAndTheEnd)
{
    FloatTo(10.0f, 1.0f);
    value = 2.0f; // changed after creation but before the first update: the tween starts from here
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 2.0f + 8.0f * 0.75f); // out-quad, the default ease
    value = 100.0f; // an outside write mid-way does not move the start
    Seconds(0.25f);
    // Three quarters of the way out-quad gives 1 - 0.25 * 0.25 = 0.9375, so the value is 9.5, with
    // no trace of the 100.
    EXPECT_FLOAT_EQ(value, 2.0f + 8.0f * (1.0f - 0.0625f));
}

TEST_F(TweenCore, DelayedTweenReadsItsStartWhenTheDelayEnds)
{
    FloatTo(10.0f, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    Seconds(0.25f);
    EXPECT_EQ(value, 0.0f);
    value = 6.0f;
    // The first quarter second uses up the delay, when 6 is read as the start; the next half
    // second goes half-way from 6 to 10.
    Seconds(0.25f + 0.5f);
    EXPECT_FLOAT_EQ(value, 8.0f);
}

TEST_F(TweenCore, IntAndColourValuesFollowTheirGetterAndSetter)
{
    int count = 0;
    Color colour = Color::Black();
    Tweens::To([&] { return count; }, [&](int v) { count = v; }, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::To([&] { return colour; }, [&](const Color& c) { colour = c; }, Color(1.0f, 0.5f, 0.0f, 0.0f), 1.0f)
        .SetEase(Ease::Linear);
    Seconds(0.375f);
    EXPECT_EQ(count, 4); // 3.75 rounds to the nearest whole value
    // Each channel moves on its own: green goes from 0 to 0.5, alpha falls from 1 to 0.
    EXPECT_FLOAT_EQ(colour.g, 0.1875f);
    EXPECT_FLOAT_EQ(colour.a, 0.625f);
    Seconds(0.625f);
    EXPECT_EQ(count, 10);
    EXPECT_EQ(colour, Color(1.0f, 0.5f, 0.0f, 0.0f));
}

TEST_F(TweenCore, RestartLoopsBeginEachCycleFromTheStartValue)
{
    std::vector<float> seen;
    int completions = 0;
    Tweens::To([this] { return value; }, [&](float v) { value = v; seen.push_back(v); }, 4.0f, 0.25f)
        .SetEase(Ease::Linear)
        .SetLoops(3, LoopType::Restart)
        .OnComplete([&] { ++completions; });
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(value, 2.0f);
    // 0.375 s in all: one whole cycle of 0.25 s and half of the next.
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 2.0f); // half-way through the second cycle
    Seconds(0.375f);
    EXPECT_FLOAT_EQ(value, 4.0f);
    EXPECT_EQ(completions, 1);
    // A further second shows that the finished tween neither loops again nor calls back twice.
    Frames(64);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(value, 4.0f);
}

TEST_F(TweenCore, YoyoLoopsRunBackAndForthAndEndlessOnesNeverComplete)
{
    bool completed = false;
    Tween tween = FloatTo(1.0f, 0.5f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(value, 1.0f);
    // A quarter of the way back from 1 towards 0.
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(value, 0.75f);
    Seconds(0.375f);
    EXPECT_FLOAT_EQ(value, 0.0f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    // 1200 cycles of half a second, so the phase is the same as before; a position worked out from
    // an ever-growing float would drift by now.
    Seconds(600.0f);
    EXPECT_NEAR(value, 0.5f, 1e-4f); // an even number of cycles later: same place, same precision
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FALSE(completed);
}

TEST_F(TweenCore, YoyoWithAnEaseMirrorsTheCurveOnTheWayBack)
{
    FloatTo(1.0f, 1.0f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Seconds(1.25f);
    // The way back runs the same curve in reverse, here 0.25 s into the return. Easing the return
    // afresh would give 1 - InQuad(0.25) = 0.9375.
    EXPECT_FLOAT_EQ(value, 0.5625f); // InQuad(0.75)
    Seconds(0.75f);
    // Two yoyo cycles end where the tween began, not at its target.
    EXPECT_FLOAT_EQ(value, 0.0f);
}

TEST_F(TweenCore, KillWithoutCompletingLeavesTheValueAndSkipsTheCallback)
{
    bool completed = false;
    Tween tween = FloatTo(1.0f, 1.0f).SetEase(Ease::Linear).OnComplete([&] { completed = true; });
    Seconds(0.25f);
    tween.Kill();
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(value, 0.25f);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(Engine::TweenScheduler::ActiveCount(), 0);
}

TEST_F(TweenCore, KillCompletingJumpsToTheEndAndCallsBackOnce)
{
    int completions = 0;
    Tween tween = FloatTo(3.0f, 1.0f).SetDelay(5.0f).OnComplete([&] { ++completions; });
    // Completing works even during the delay, before the tween has written any value.
    tween.Kill(true);
    EXPECT_EQ(value, 3.0f);
    EXPECT_EQ(completions, 1);
    tween.Kill(true);
    Frames(10);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenCore, KillIgnoresFinishedKilledAndMissingTweens)
{
    int completions = 0;
    Tween finished = FloatTo(1.0f, 0.25f).OnComplete([&] { ++completions; });
    Seconds(0.5f);
    ASSERT_EQ(completions, 1);
    // Differs from the target, so a late jump to the end would show.
    value = 7.0f;
    finished.Kill(true);
    finished.Kill(false);
    EXPECT_EQ(value, 7.0f);
    EXPECT_EQ(completions, 1);

    // A handle with no tween behind it accepts the whole chain and does nothing, so callers need
    // no check before using one.
    Tween missing;
    missing.Kill(true);
    missing.SetLoops(3).SetEase(Ease::InQuad).OnComplete([&] { ++completions; });
    EXPECT_FALSE(missing.IsActive());
    EXPECT_EQ(missing.Duration(), 0.0f);
}

TEST_F(TweenCore, EndlessLoopCompletesAtTheEndOfItsCurrentCycle)
{
    bool completed = false;
    Tween tween = FloatTo(2.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).OnComplete([&] {
        completed = true;
    });
    Seconds(1.5f); // running back
    tween.Kill(true);
    // The second cycle heads for 0, so completing lands there and not on the target of 2.
    EXPECT_EQ(value, 0.0f);
    EXPECT_TRUE(completed);
}

TEST_F(TweenCore, WithoutAutoKillAFinishedTweenStaysActiveUntilKilled)
{
    Tween tween = FloatTo(1.0f, 0.25f).SetAutoKill(false);
    Seconds(1.0f);
    EXPECT_EQ(value, 1.0f);
    // Staying active after the end is the price of switching auto-kill off: the owner has to kill
    // the tween itself.
    EXPECT_TRUE(tween.IsActive());
    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenCore, LinkEndsTheTweenSilentlyWhenItFails)
{
    bool alive = true;
    bool completed = false;
    Tween tween = FloatTo(1.0f, 1.0f).SetLink([&] { return alive; }).OnComplete([&] { completed = true; });
    Seconds(0.25f);
    const float reached = value;
    // The link is asked again while time is stepped, so the tween stops where it was, without a
    // last write or a callback.
    alive = false;
    Seconds(1.0f);
    EXPECT_EQ(value, reached);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenCore, DelayedCallFiresOnceAfterItsDelayInItsOwnTime)
{
    int scaledCalls = 0;
    int unscaledCalls = 0;
    Tweens::DelayedCall(0.5f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(0.5f, [&] { ++unscaledCalls; }).SetUnscaled();
    // At half speed these 0.5 s are only 0.25 s of scaled time, so just the unscaled call is due.
    Seconds(0.5f, 0.5f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    Seconds(0.5f, 0.5f);
    // Runs well past both delays to show that neither call repeats.
    Seconds(1.0f, 0.5f);
    EXPECT_EQ(scaledCalls, 1);
    EXPECT_EQ(unscaledCalls, 1);
}

TEST_F(TweenCore, TweensMadeDuringAnUpdateWaitForTheNextOne)
{
    float second = 0.0f;
    Tweens::DelayedCall(0.0f, [&] {
        // Made from inside an update, so its first step falls in the next frame: one of its two
        // steps, giving 0.5. Stepping it at once would make its progress depend on its place in
        // the update order.
        Tweens::To([&] { return second; }, [&](float v) { second = v; }, 1.0f, 2.0f * Step).SetEase(Ease::Linear);
    });
    Frames(1);
    EXPECT_EQ(second, 0.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(second, 0.5f);
}

TEST_F(TweenCore, ThrowingSetterEndsOnlyItsOwnTweenAndIsLogged)
{
    EngineTest::LogRecorder log;
    Tween faulty = Tweens::To([] { return 0.0f; }, [](float) { throw std::runtime_error("setter failed"); }, 1.0f, 1.0f);
    FloatTo(1.0f, 0.25f);
    Seconds(0.5f);
    EXPECT_FALSE(faulty.IsActive());
    EXPECT_EQ(value, 1.0f);
    // Half a second is 32 frames, so a single error shows that the tween was dropped at its first
    // throw rather than tried again each frame.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "setter failed"));
}

} // namespace
