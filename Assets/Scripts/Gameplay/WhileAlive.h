#pragma once

#include "Engine/Objects/Ref.h"

#include <functional>

namespace Kelvaro::Gameplay {

class GameManager;

// Widgets and services keep their callbacks past this frame, so a callback holds the game manager by
// its handle and does nothing once the manager is gone. `call` is a member or takes the manager first.
template <class... Args, class Call>
std::function<void(Args...)> WhileAlive(Engine::Ref<GameManager> self, Call call)
{
    return [self, call](Args... args) {
        if (self) {
            std::invoke(call, *self, args...);
        }
    };
}

} // namespace Kelvaro::Gameplay
