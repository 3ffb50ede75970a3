/*
 * Checks how a sequence places its steps in time and how it owns them. Most tests build a sequence
 * from linear tweens on the fixture's two floats, step the clock to a point inside a step and
 * compare the value with one worked out by hand. The rest cover looping, killing and the appends a
 * sequence must refuse. A sequence is built completely before the first frame, because it takes no
 * more steps once it plays.
 */
#include "Support/LogRecorder.h"
#include "Support/TweenTestFixture.h"

#include "Engine/Tween/Tweens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Engine::Color;
using Engine::Ease;
using Engine::LoopType;
using Engine::Sequence;
using Engine::Tween;
using Engine::Tweens;

class TweenSequence : public EngineTest::TweenTestFixture {
protected:
    float x = 0.0f;
    float y = 0.0f;

    // Linear easing keeps the expected values simple: halfway through the time is halfway along
    // the value. The getter lets the tween read its start from the field when its turn comes.
    Tween Linear(float& field, float end, float duration)
    {
        return Tweens::To([&field] { return field; }, [&field](float v) { field = v; }, end, duration)
            .SetEase(Ease::Linear);
    }
};

TEST_F(TweenSequence, EachStepStartsFromWhereTheValueIsWhenItsTurnComes)
{
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Linear(x, 10.0f, 1.0f)).Append(Linear(x, 20.0f, 1.0f));
    Seconds(1.5f);
    // The second step runs from 10 to 20 and is half done. Had it read its start when it was
    // built, it would run from 0 and stand at 10.
    EXPECT_FLOAT_EQ(x, 15.0f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(x, 20.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequence, AStepReadsAValueThatAnEarlierCallbackSet)
{
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Linear(x, 4.0f, 0.5f)).AppendCallback([this] { x = 100.0f; }).Append(Linear(x, 200.0f, 1.0f));
    Seconds(1.0f);
    // Halfway from the callback's 100 to 200; starting from the first step's 4 would give 102.
    EXPECT_FLOAT_EQ(x, 150.0f);
}

TEST_F(TweenSequence, JoinInsertIntervalAndCallbacksKeepTheirTimes)
{
    std::vector<std::string> events;
    Sequence sequence = Tweens::NewSequence();
    // The two steps share the start at 0, the interval runs from 0.5 to 0.75, and its callback
    // falls at 0.75. The inserted items have their own times and do not lengthen the sequence.
    sequence.Append(Linear(x, 1.0f, 0.5f))
        .Join(Linear(y, 2.0f, 0.25f))
        .AppendInterval(0.25f)
        .AppendCallback([&] { events.push_back("after interval"); })
        .InsertCallback(0.25f, [&] { events.push_back("at quarter"); })
        .Insert(0.0f, Tweens::DelayedCall(0.0f, [&] { events.push_back("inserted at start"); }));
    sequence.OnComplete([&] { events.push_back("complete"); });
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.75f);

    Frames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"inserted at start"}));
    // One frame has already run, so this brings the clock to exactly 0.25 s.
    Seconds(0.25f - Step);
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_FLOAT_EQ(y, 2.0f); // the joined step ran beside the first and is done
    EXPECT_EQ(events.back(), "at quarter");
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    EXPECT_EQ(events.size(), 2u);
    Seconds(0.25f);
    // Completion comes after the callback that falls on the same last moment.
    EXPECT_EQ(events, (std::vector<std::string>{"inserted at start", "at quarter", "after interval", "complete"}));
}

TEST_F(TweenSequence, NestedSequenceJoinedToAStepRunsBesideIt)
{
    Sequence inner = Tweens::NewSequence();
    inner.Append(Linear(y, 1.0f, 0.25f)).Append(Linear(y, 3.0f, 0.25f));
    Sequence outer = Tweens::NewSequence();
    outer.Append(Linear(x, 1.0f, 0.5f)).Join(inner);
    Seconds(0.375f);
    // At 0.375 s the outer step is three quarters done, while the inner sequence is halfway
    // through its second step, from 1 to 3.
    EXPECT_FLOAT_EQ(x, 0.75f);
    EXPECT_FLOAT_EQ(y, 2.0f);
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(y, 3.0f);
    EXPECT_FALSE(inner.IsActive());
    EXPECT_FALSE(outer.IsActive());
}

TEST_F(TweenSequence, RestartLoopReplaysEachStepFromItsFirstStart)
{
    Color colour = Color::White();
    auto colourTo = [&](Color end) {
        return Tweens::To([&] { return colour; }, [&](const Color& c) { colour = c; }, end, 0.25f).SetEase(Ease::Linear);
    };
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    const Color blue(0.0f, 0.0f, 1.0f, 1.0f);
    Sequence pulse = Tweens::NewSequence();
    pulse.Append(colourTo(red)).Append(colourTo(blue));
    // Unscaled, so the pulse advances although the frames below pass with a time scale of 0.
    pulse.SetLoops(-1, LoopType::Restart).SetUnscaled();
    Seconds(0.375f, 0.0f);
    EXPECT_EQ(colour, Color::LerpUnclamped(red, blue, 0.5f));
    // Now at 0.625 s, which is 0.125 s into the second cycle of 0.5 s.
    Seconds(0.25f, 0.0f);
    // The second cycle's first step runs from white (where the pulse began), not from blue.
    EXPECT_EQ(colour, Color::LerpUnclamped(Color::White(), red, 0.5f));
    Seconds(0.25f, 0.0f);
    EXPECT_EQ(colour, Color::LerpUnclamped(red, blue, 0.5f));
    // The pulse would never end by itself, and its callbacks refer to the local colour.
    pulse.Kill();
    EXPECT_FALSE(pulse.IsActive());
}

TEST_F(TweenSequence, CallbacksFireOnceInEveryCycle)
{
    int starts = 0;
    int middles = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence.AppendCallback([&] { ++starts; }).AppendInterval(0.25f).AppendCallback([&] { ++middles; }).AppendInterval(0.25f);
    sequence.SetLoops(3, LoopType::Restart);
    Seconds(0.25f);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(middles, 1);
    // Three cycles of 0.5 s end at 1.5 s; running on to 2.25 s shows that no further calls follow.
    Seconds(2.0f);
    EXPECT_EQ(starts, 3);
    EXPECT_EQ(middles, 3);
}

TEST_F(TweenSequence, YoyoSequenceRunsItsStepsBackwards)
{
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Linear(x, 1.0f, 0.25f)).Append(Linear(y, 1.0f, 0.25f));
    sequence.SetLoops(2, LoopType::Yoyo);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(y, 1.0f);
    // The way back begins with the last step: 0.125 s into it y has halved, and x has not yet
    // moved.
    Seconds(0.125f);
    EXPECT_FLOAT_EQ(y, 0.5f);
    EXPECT_FLOAT_EQ(x, 1.0f);
    Seconds(0.375f);
    EXPECT_FLOAT_EQ(x, 0.0f);
    EXPECT_FLOAT_EQ(y, 0.0f);
}

TEST_F(TweenSequence, AStepAskedToLoopForeverLoopsOnceInsideItsSequence)
{
    Sequence sequence = Tweens::NewSequence();
    // An endless step would leave the next one without a start time, so it counts as a single
    // forward pass of 0.25 s.
    sequence.Append(Linear(x, 1.0f, 0.25f).SetLoops(-1, LoopType::Yoyo)).Append(Linear(y, 1.0f, 0.25f));
    EXPECT_FLOAT_EQ(sequence.Duration(), 0.5f);
    Seconds(0.5f);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 1.0f);
    EXPECT_FALSE(sequence.IsActive());
}

TEST_F(TweenSequence, KilledSequenceStopsItsStepsWhereTheyStand)
{
    int calls = 0;
    Tween step = Linear(x, 1.0f, 1.0f);
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(step).AppendCallback([&] { ++calls; });
    Seconds(0.5f);
    step.Kill(); // a step belongs to its sequence and cannot be killed on its own
    EXPECT_TRUE(step.IsActive());
    sequence.Kill();
    EXPECT_FALSE(step.IsActive());
    Seconds(1.0f);
    // The value stays at the halfway point, and the callback due at 1 s does not run.
    EXPECT_FLOAT_EQ(x, 0.5f);
    EXPECT_EQ(calls, 0);
}

TEST_F(TweenSequence, KillCompletingRunsEveryStepAndCallbackToTheEnd)
{
    int calls = 0;
    Sequence sequence = Tweens::NewSequence();
    sequence.Append(Linear(x, 1.0f, 1.0f)).AppendCallback([&] { ++calls; }).Append(Linear(y, 2.0f, 1.0f));
    Seconds(0.25f);
    // Also runs what had not begun: the callback at 1 s and the step on y after it.
    sequence.Kill(true);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 2.0f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TweenSequence, StepsCannotBeAddedOnceItPlaysTakenFromAnotherSequenceOrContainTheirSequence)
{
    EngineTest::LogRecorder log;
    Sequence first = Tweens::NewSequence();
    Tween step = Linear(x, 1.0f, 0.5f);
    first.Append(step);
    Sequence second = Tweens::NewSequence();
    second.Append(step); // already owned by the first
    EXPECT_EQ(second.Duration(), 0.0f);
    Sequence inner = Tweens::NewSequence();
    Sequence outer = Tweens::NewSequence();
    outer.Append(inner);
    inner.Append(outer); // would hold itself
    EXPECT_EQ(inner.Duration(), 0.0f);
    Frames(1);
    first.Append(Linear(y, 1.0f, 0.5f));
    EXPECT_FLOAT_EQ(first.Duration(), 0.5f);
    // One warning for each of the three refused appends; the accepted ones log nothing.
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 3u);
}

} // namespace
