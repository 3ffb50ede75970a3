#pragma once

#include "Engine/Objects/StartupHooks.h"

#include <string>

namespace Engine {

// Registers a start-up hook from a static initialiser:
//     static const Engine::StartupHookRegistration bootstrap(
//         Engine::StartupPhase::BeforeFirstSceneLoad, "AudioManager::AutoBootstrap", &AudioManager::AutoBootstrap);
class StartupHookRegistration {
public:
    StartupHookRegistration(StartupPhase phase, std::string name, StartupHooks::Hook hook)
    {
        StartupHooks::Process().Add(phase, std::move(name), std::move(hook));
    }
};

} // namespace Engine
