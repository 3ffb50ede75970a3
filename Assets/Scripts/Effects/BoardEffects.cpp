#include "Effects/BoardEffects.h"

#include <algorithm>

namespace Kelvaro::Effects {

Engine::Ref<BoardEffects> BoardEffects::_instance;

Engine::Ref<BoardEffects> BoardEffects::Instance()
{
    return _instance;
}

void BoardEffects::Awake()
{
    _instance = this;
}

// The background brightening comes with the board pulse effect.
void BoardEffects::Pulse() {}

void BoardEffects::SetDangerLevel(float fillFraction)
{
    _dangerLevel = std::clamp(fillFraction, 0.0f, 1.0f);
}

} // namespace Kelvaro::Effects
