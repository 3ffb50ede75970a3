#pragma once

#include "Engine/Objects/Component.h"

namespace Engine {

// Clips the graphics below it to its rectangle (drawing and pointer hits).
class RectMask2D : public Component {
};

} // namespace Engine
