#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/UI/RectTransform.h"

namespace Kelvaro::Effects {

// The plate drawn behind the board: the Play layout names it, and the shake and the board pulse
// find it by that name when the scene did not hand them a target.
class BoardFrame {
public:
    static constexpr const char* Name = "GridFrame";

    // The frame that holds the rectangle, the rectangle itself included; empty when none does.
    static Engine::Ref<Engine::RectTransform> Enclosing(Engine::Ref<Engine::RectTransform> rect);
};

} // namespace Kelvaro::Effects
