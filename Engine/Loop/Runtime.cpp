/*
 * Runs the frame loop and its start and end. Boot loads the first scene between startup hooks, Run
 * repeats RunFrame until a quit is requested or the frame limit is reached, and Quit tears the
 * objects down and saves. The clock, the plugged-in stages and the quit flags are shared static
 * state, which Reset returns to its defaults except for the stages.
 */
#include "Engine/Loop/Runtime.h"

#include "Engine/Loop/HeadlessClock.h"
#include "Engine/Base/Log.h"
#include "Engine/Tasks/MainThreadQueue.h"
#include "Engine/Objects/ObjectRegistry.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Routines/RoutineScheduler.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Loop/Time.h"
#include "Engine/Tween/TweenScheduler.h"
#include "Engine/UI/DebugGui.h"

#include <algorithm>
#include <atomic>
#include <csignal>
#include <exception>
#include <vector>

namespace Engine {

namespace {

struct Stage {
    int id;
    FrameStage stage;
    std::function<void()> action;
};

struct LoopState {
    std::unique_ptr<FrameClock> clock = std::make_unique<HeadlessClock>();
    std::vector<Stage> stages;
    int nextStageId = 1;
    bool quitDelivered = false;
};

// Outside LoopState: a signal handler may touch nothing but a lock-free atomic.
std::atomic<bool> quitRequested{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void RequestQuitOnSignal(int) { quitRequested.store(true); }

LoopState& Loop()
{
    // Allocated and not freed, so the state is still there for code that runs during static
    // destruction.
    static LoopState& state = *new LoopState();
    return state;
}

void RunStages(FrameStage stage)
{
    // A copy: a stage may add or remove stages.
    const std::vector<Stage> stages = Loop().stages;
    // Entries run in the order they were added; one removed by an earlier entry still runs in this
    // pass.
    for (const Stage& entry : stages) {
        if (entry.stage != stage) {
            continue;
        }
        // A failing layer must not take the frame loop down with it.
        try {
            entry.action();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
}

} // namespace

void Runtime::SetClock(std::unique_ptr<FrameClock> clock) { Loop().clock = std::move(clock); }

int Runtime::AddStage(FrameStage stage, std::function<void()> action)
{
    LoopState& loop = Loop();
    const int id = loop.nextStageId++;
    loop.stages.push_back(Stage{id, stage, std::move(action)});
    return id;
}

void Runtime::RemoveStage(int id)
{
    std::erase_if(Loop().stages, [id](const Stage& stage) { return stage.id == id; });
}

void Runtime::Boot(const std::string& firstScene, StartupHooks& hooks)
{
    hooks.Run(StartupPhase::AfterCodeLoad);
    hooks.Run(StartupPhase::BeforeFirstSceneLoad);
    SceneManager::LoadSceneNow(firstScene);
    hooks.Run(StartupPhase::AfterFirstSceneLoad);
}

void Runtime::RunFrame()
{
    LoopState& loop = Loop();
    const double delta = loop.clock->NextFrameDelta();
    // The total is read after NextFrameDelta, which advances HeadlessClock: its first frame
    // reports one step, not zero.
    Time::BeginFrame(delta, loop.clock->SecondsSinceStart());
    RunStages(FrameStage::Input);
    MainThreadQueue::Drain();
    ObjectRegistry& objects = ObjectRegistry::Get();
    RoutineScheduler& routines = RoutineScheduler::Get();
    objects.RunStarts();
    objects.RunUpdates();
    routines.RunFrameRoutines();
    objects.RunLateUpdates();
    RunStages(FrameStage::Tweens);
    RunStages(FrameStage::Draw);
    routines.RunEndOfFrame();
    // Destroyed objects are flushed after the end-of-frame routines, and a pending scene load
    // comes last, when nothing of this frame is left to run.
    objects.FlushDestroys();
    SceneManager::ApplyPendingLoad();
}

int Runtime::Run(int maxFrames)
{
    int frames = 0;
    // A negative maxFrames sets no limit and 0 runs nothing; a quit request lets the current frame
    // finish.
    while (!IsQuitRequested() && (maxFrames < 0 || frames < maxFrames)) {
        RunFrame();
        ++frames;
    }
    return frames;
}

void Runtime::RequestQuit() { quitRequested.store(true); }

bool Runtime::IsQuitRequested() { return quitRequested.load(); }

void Runtime::QuitOnTerminationSignals()
{
    struct sigaction action {};
    action.sa_handler = RequestQuitOnSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESETHAND restores the default action after the first signal, so a second one of the same
    // kind ends the process even if the loop is stuck; SA_RESTART resumes interrupted system
    // calls.
    action.sa_flags = SA_RESETHAND | SA_RESTART;
    for (const int signal : {SIGTERM, SIGINT}) {
        ::sigaction(signal, &action, nullptr);
    }
}

void Runtime::SetApplicationPaused(bool paused) { ObjectRegistry::Get().BroadcastApplicationPause(paused); }

bool Runtime::Quit()
{
    LoopState& loop = Loop();
    if (loop.quitDelivered) {
        return true;
    }
    // Set before the broadcast so that a Quit from inside a handler returns at once.
    loop.quitDelivered = true;
    // Objects hear of the quit while they still exist, and the save comes after both steps, so it
    // can include what they write to PlayerPrefs on the way out.
    ObjectRegistry::Get().BroadcastApplicationQuit();
    ObjectRegistry::Get().DestroyAll();
    RoutineScheduler::Get().Clear();
    // A save that failed earlier left the store dirty, so this one tries again.
    return PlayerPrefs::Save();
}

void Runtime::Reset()
{
    ObjectRegistry::Get().DestroyAll();
    RoutineScheduler::Get().Clear();
    TweenScheduler::KillAll(false);
    // The debug GUI keeps the last repaint of behaviours that are gone now.
    DebugGui::Reset();
    SceneManager::Reset();
    Time::Reset();
    // Stages stay registered, which Keyboard depends on: it adds its own only once.
    LoopState& loop = Loop();
    loop.clock = std::make_unique<HeadlessClock>();
    quitRequested.store(false);
    loop.quitDelivered = false;
}

} // namespace Engine
