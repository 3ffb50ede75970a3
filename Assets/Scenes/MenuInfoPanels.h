#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

namespace Kelvaro::UI {
class MenuController;
}

namespace Kelvaro::Scenes {

// The menu's plain panels: how to play, what tokens are, and settings. Wires the controller's panel
// and close-button fields.
class MenuInfoPanels {
public:
    static void Build(const Engine::Ref<Engine::Transform>& root, UI::MenuController& menu);
};

} // namespace Kelvaro::Scenes
