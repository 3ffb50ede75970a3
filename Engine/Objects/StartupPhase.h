#pragma once

namespace Engine {

// When a start-up hook runs, once per process.
enum class StartupPhase {
    AfterCodeLoad,         // first thing, before any scene exists
    BeforeFirstSceneLoad,  // persistent services create their objects here
    AfterFirstSceneLoad,   // the first scene is built and woken; its starts have not run yet
};

} // namespace Engine
