#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Base/Vector2.h"

#include <string>

namespace Kelvaro::Effects {

// The bold, centred, outlined text that every popup shows. Popups take no input, so the label is no
// raycast target, and it overflows its box rather than wrapping a short word.
class PopupLabel {
public:
    static void Style(const Engine::Ref<Engine::GameObject>& object, const std::string& text, Engine::Color color,
                      int fontSize, Engine::Color outlineColor, Engine::Vector2 outlineDistance);
};

} // namespace Kelvaro::Effects
