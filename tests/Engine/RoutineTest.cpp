/*
 * Steps coroutine routines frame by frame and checks in which frame each wait ends and what stops
 * a routine early. StartRoutine runs the body up to its first unfinished wait; after that the
 * routine goes on in the pass between updates and late updates, or at the end of the frame if it
 * waits for that. The helper routines report through pointers to the test's locals, with -1
 * meaning that the wait has not been passed. Stopping a routine, or deactivating or destroying its
 * host, destroys the suspended coroutine or lets its waiters go on, as the later tests show.
 */
#include "Support/EngineTestFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Loop/Time.h"
#include "Engine/Routines/WaitForEndOfFrame.h"
#include "Engine/Routines/WaitForNextFrame.h"
#include "Engine/Routines/WaitForSeconds.h"
#include "Engine/Routines/WaitForSecondsRealtime.h"
#include "Engine/Routines/WaitUntil.h"

#include <memory>
#include <stdexcept>

using Engine::GameObject;
using Engine::Ref;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::Time;

namespace {

// Adds nothing to Component: the tests need an owner for their routines with no frame steps of its
// own.
class Host : public Engine::Component {};

// Records, in a frame's late update, that the frame got there; routines run before it.
class LateMarker : public Engine::Component {
public:
    std::vector<std::string>* trace = nullptr;

protected:
    void LateUpdate() override { trace->push_back("late"); }
};

// Notes when the coroutine frame holding it is destroyed.
struct FrameGuard {
    // Shared with the test, so the flag can still be read after the coroutine frame is gone.
    std::shared_ptr<bool> destroyed;
    ~FrameGuard() { *destroyed = true; }
};

class RoutineTest : public EngineTest::EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        host = GameObject::Create("Host")->AddComponent<Host>();
    }

    // The frame in which the routine passed its wait.
    template <typename Wait>
    static Routine FrameAfter(Wait wait, int* frameSeen)
    {
        // The wait is a by-value parameter and so lives in the coroutine frame for as long as the
        // routine is suspended. A RoutineHandle works here as well as the Wait types.
        co_await wait;
        *frameSeen = Time::FrameCount();
    }

    // Waits after the last step too: with a count of 3 the routine is still running when "step2"
    // is recorded and ends one frame later.
    static Routine Steps(std::vector<std::string>* trace, int count)
    {
        for (int i = 0; i < count; ++i) {
            trace->push_back("step" + std::to_string(i));
            co_await Engine::WaitForNextFrame();
        }
    }

    // The guard is a local of the coroutine, so it is destroyed whether the body finishes or is
    // dropped while suspended. `resumed` is set only in the first case, which lets a test tell the
    // two apart.
    static Routine Guarded(std::shared_ptr<bool> destroyed, bool* resumed)
    {
        FrameGuard guard{std::move(destroyed)};
        co_await Engine::WaitForSeconds(1.0f);
        *resumed = true;
    }

    Ref<Host> host;
};

TEST_F(RoutineTest, FirstStepRunsInsideStartAndLaterStepsOncePerFrame)
{
    std::vector<std::string> trace;
    Routine routine = Steps(&trace, 3);
    EXPECT_TRUE(trace.empty()) << "made without starting";
    const RoutineHandle handle = host->StartRoutine(std::move(routine));
    EXPECT_EQ(trace, (std::vector<std::string>{"step0"}));
    Frames(1);
    EXPECT_EQ(trace.size(), 2u);
    // Frame 2 records "step2" and frame 3 ends the routine; the other frames have nothing left to
    // run.
    Frames(5);
    EXPECT_EQ(trace.size(), 3u);
    EXPECT_FALSE(handle.IsRunning());
}

TEST_F(RoutineTest, RoutinesRunAfterUpdatesAndBeforeLateUpdatesAndEndOfFrameAfterBoth)
{
    std::vector<std::string> trace;
    host->GetGameObject()->AddComponent<LateMarker>()->trace = &trace;
    // The lambda takes the trace as a parameter and captures nothing. The closure is a temporary
    // that dies after this statement, so captures would dangle at the first resume, while
    // parameters are kept in the coroutine frame.
    host->StartRoutine([](std::vector<std::string>* out) -> Routine {
        co_await Engine::WaitForNextFrame();
        out->push_back("routine");
        co_await Engine::WaitForEndOfFrame();
        out->push_back("end of frame");
    }(&trace));
    Frames(1);
    EXPECT_EQ(trace, (std::vector<std::string>{"routine", "late", "end of frame"}));
}

TEST_F(RoutineTest, TimedWaitsEndOnTheFirstFrameAtOrPastTheirTarget)
{
    struct Case {
        const char* name;
        float timeScale;
        bool realtime;
        int expectedFrame;
    };
    // 1/60 s frames: 0.5 s of game time is reached in frame 30.
    const Case cases[] = {
        {"scaled", 1.0f, false, 30},
        {"scaled at half speed", 0.5f, false, 60},
        {"realtime ignores scale", 0.5f, true, 30},
        {"realtime while paused", 0.0f, true, 30},
    };
    for (const Case& c : cases) {
        // Each case counts its frames from zero, so the runtime starts over, and the host is made
        // again to go with it.
        Engine::Runtime::Reset();
        host = GameObject::Create("Host")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        int frameSeen = -1;
        if (c.realtime) {
            host->StartRoutine(FrameAfter(Engine::WaitForSecondsRealtime(0.5f), &frameSeen));
        } else {
            host->StartRoutine(FrameAfter(Engine::WaitForSeconds(0.5f), &frameSeen));
        }
        // Stopping one frame short shows that the wait does not end early; the next frame shows
        // that it is not late. At half speed a frame adds 1/120 s, so 0.5 s takes 60 frames.
        Frames(c.expectedFrame - 1);
        EXPECT_EQ(frameSeen, -1) << c.name;
        Frames(1);
        EXPECT_EQ(frameSeen, c.expectedFrame) << c.name;
    }
}

TEST_F(RoutineTest, TimeScaleZeroHoldsAScaledWaitUntilTimeRunsAgain)
{
    int frameSeen = -1;
    host->StartRoutine(FrameAfter(Engine::WaitForSeconds(0.1f), &frameSeen));
    Time::SetTimeScale(0.0f);
    // Paused frames still count but add no game time. The 0.1 s wait then needs 6 frames of 1/60
    // s, which gives 600 + 6 = 606.
    Frames(600);
    EXPECT_EQ(frameSeen, -1);
    Time::SetTimeScale(1.0f);
    Frames(6);
    EXPECT_EQ(frameSeen, 606);
}

TEST_F(RoutineTest, WaitUntilGoesOnAtOnceOrInTheFirstFrameTheConditionHolds)
{
    bool flag = true;
    int frameSeen = -1;
    // The condition already holds, so the routine passes its wait inside StartRoutine, before
    // frame 1.
    host->StartRoutine(FrameAfter(Engine::WaitUntil([&] { return flag; }), &frameSeen));
    EXPECT_EQ(frameSeen, 0);

    flag = false;
    frameSeen = -1;
    host->StartRoutine(FrameAfter(Engine::WaitUntil([&] { return flag; }), &frameSeen));
    // Frames 1 to 3 find the flag false; frame 4 is the first to find it true.
    Frames(3);
    flag = true;
    Frames(1);
    EXPECT_EQ(frameSeen, 4);
}

TEST_F(RoutineTest, AwaitingARoutineValueRunsItOnTheSameHostAndWaitsForIt)
{
    std::vector<std::string> trace;
    auto outer = [](std::vector<std::string>* out) -> Routine {
        out->push_back("outer begins");
        co_await Steps(out, 2);
        out->push_back("outer ends");
    };
    host->StartRoutine(outer(&trace));
    // Awaiting the inner routine starts it at once, so its first step belongs to the same
    // StartRoutine call.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "step0"}));
    Frames(2);
    // The inner routine ends in frame 2; its waiter resumes in the same routine pass.
    EXPECT_EQ(trace, (std::vector<std::string>{"outer begins", "step0", "step1", "outer ends"}));
}

TEST_F(RoutineTest, StoppingTheAwaitedRoutineReleasesItsWaiter)
{
    int innerFrame = -1;
    // 100 s is 6000 frames, so within this test only StopRoutine can end the inner routine.
    RoutineHandle inner = host->StartRoutine(FrameAfter(Engine::WaitForSeconds(100.0f), &innerFrame));
    int frameSeen = -1;
    host->StartRoutine(FrameAfter(inner, &frameSeen));
    Frames(2);
    EXPECT_EQ(frameSeen, -1);
    host->StopRoutine(inner);
    EXPECT_FALSE(inner.IsRunning());
    // The stop falls between frames 2 and 3, and the waiter goes on in the next routine pass, in
    // frame 3. The stopped routine does not run the code after its wait.
    Frames(1);
    EXPECT_EQ(frameSeen, 3);
    EXPECT_EQ(innerFrame, -1);
    // Stopping again, or an empty handle, does nothing.
    host->StopRoutine(inner);
    host->StopRoutine(RoutineHandle());
}

TEST_F(RoutineTest, DeactivatingTheHostStopsItsRoutinesAndDestroysTheirFrames)
{
    auto destroyed = std::make_shared<bool>(false);
    bool resumed = false;
    int waiterFrame = -1;
    RoutineHandle guarded = host->StartRoutine(Guarded(destroyed, &resumed));
    // The waiter needs a host of its own, as deactivating the first one would stop it too.
    Ref<Host> other = GameObject::Create("Other")->AddComponent<Host>();
    other->StartRoutine(FrameAfter(guarded, &waiterFrame));

    host->GetGameObject()->SetActive(false);
    // The coroutine frame is gone as soon as SetActive returns, with no engine frame in between.
    EXPECT_TRUE(*destroyed);
    EXPECT_FALSE(guarded.IsRunning());
    host->GetGameObject()->SetActive(true);
    // 120 frames are 2 s, well past the 1 s wait, so activating the host again does not bring the
    // routine back.
    Frames(120);
    EXPECT_FALSE(resumed);
    EXPECT_EQ(waiterFrame, 1);
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutines)
{
    auto destroyed = std::make_shared<bool>(false);
    bool resumed = false;
    host->StartRoutine(Guarded(destroyed, &resumed));
    Engine::Object::Destroy(host->GetGameObject());
    // Destroy takes effect at the end of a frame, so one has to run before the flag is checked.
    Frames(1);
    EXPECT_TRUE(*destroyed);
    Frames(120);
    EXPECT_FALSE(resumed);
}

TEST_F(RoutineTest, DisablingOnlyTheComponentLeavesItsRoutinesRunning)
{
    int frameSeen = -1;
    host->StartRoutine(FrameAfter(Engine::WaitForNextFrame(), &frameSeen));
    host->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(frameSeen, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveHostIsRefusedWithAnError)
{
    host->GetGameObject()->SetActive(false);
    std::vector<std::string> trace;
    // An accepted routine would have recorded "step0" inside this call, so the empty trace shows
    // that the body was not entered.
    const RoutineHandle handle = host->StartRoutine(Steps(&trace, 1));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(LogContains("inactive"));
}

TEST_F(RoutineTest, RoutineThatStopsItsOwnHostEndsAtItsNextWait)
{
    std::vector<std::string> trace;
    host->StartRoutine([](Ref<Host> self, std::vector<std::string>* out) -> Routine {
        // The routine is on the call stack here, so it keeps running after its host goes inactive
        // and is dropped when it next suspends.
        self->GetGameObject()->SetActive(false);
        out->push_back("after deactivate");
        co_await Engine::WaitForNextFrame();
        out->push_back("never");
    }(host, &trace));
    Frames(2);
    EXPECT_EQ(trace, (std::vector<std::string>{"after deactivate"}));
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsIt)
{
    const RoutineHandle handle = host->StartRoutine([]() -> Routine {
        // The wait moves the throw out of StartRoutine and into the frame's routine pass, where it
        // must not escape from Frames.
        co_await Engine::WaitForNextFrame();
        throw std::runtime_error("routine failed");
    }());
    Frames(1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(LogContains("routine failed"));
}

} // namespace
