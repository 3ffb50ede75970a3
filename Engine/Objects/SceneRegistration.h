#pragma once

#include "Engine/Objects/SceneManager.h"

#include <string>

namespace Engine {

// Registers a scene builder from a static initialiser:
//     static const Engine::SceneRegistration menuScene("Menu", &BuildMenuScene);
class SceneRegistration {
public:
    SceneRegistration(const std::string& name, SceneManager::Builder builder)
    {
        SceneManager::RegisterScene(name, std::move(builder));
    }
};

} // namespace Engine
