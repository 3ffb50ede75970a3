#pragma once

#include "Engine/Objects/Component.h"

namespace Engine {

// Where the player hears from. Sources play flat, so only its presence matters: a scene is expected
// to hold one, and the game adds one when it finds none.
class AudioListener : public Component {};

} // namespace Engine
