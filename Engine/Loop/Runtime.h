#pragma once

#include "Engine/Loop/FrameClock.h"
#include "Engine/Loop/FrameStage.h"
#include "Engine/Objects/StartupHooks.h"

#include <functional>
#include <memory>
#include <string>

namespace Engine {

// The frame loop. One frame runs, in this fixed order:
//    1. advance the clocks (Time)
//    2. FrameStage::Input stages (platform events; a window close calls RequestQuit)
//    3. drain the main-thread queue (continuations of service tasks)
//    4. starts that are due
//    5. updates
//    6. routines (next-frame, timed and condition waits, and waiters of ended routines)
//    7. late updates
//    8. FrameStage::Tweens stages
//    9. FrameStage::Draw stages
//   10. end-of-frame waits
//   11. deferred destroys
//   12. a pending scene load
// Everything here runs on the main thread.
class Runtime {
public:
    // The clock that times frames; the headless clock (fixed 1/60 s) until told otherwise.
    static void SetClock(std::unique_ptr<FrameClock> clock);

    // Plugs work into a stage; stages of one kind run in the order added. Returns an id for
    // RemoveStage. Stages survive Reset, so a layer adds its stage once per process.
    static int AddStage(FrameStage stage, std::function<void()> action);
    static void RemoveStage(int id);

    // Runs the start-up hooks and loads the first scene: after-code-load hooks,
    // before-first-scene-load hooks, the scene (an empty one for an empty name), then
    // after-first-scene-load hooks.
    static void Boot(const std::string& firstScene, StartupHooks& hooks = StartupHooks::Process());

    static void RunFrame();
    // Runs frames until quit is requested or, when maxFrames >= 0, that many frames ran.
    // Returns the number of frames run.
    static int Run(int maxFrames);

    // Safe from any thread and from a signal handler.
    static void RequestQuit();
    static bool IsQuitRequested();
    // SIGTERM and SIGINT request the quit, so the run ends through Quit like any other; a second
    // signal of the same kind, while the quit hangs, ends the process at once.
    static void QuitOnTerminationSignals();

    // Delivers OnApplicationPause to every woken component.
    static void SetApplicationPaused(bool paused);
    // Ends the run, once: OnApplicationQuit to every woken component, then every object is torn
    // down (disable and destroy steps), then the preference store is saved, so writes made in
    // the destroy steps are kept too. False when that save failed: progress was lost.
    static bool Quit();

    // For tests: destroys every object and forgets routines, tweens, time, scene and quit state.
    // Registered scenes, start-up hooks and stages stay.
    static void Reset();
};

} // namespace Engine
