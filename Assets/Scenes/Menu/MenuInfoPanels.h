#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

namespace Kelvaro::UI {
class MenuController;
}

namespace Kelvaro::Scenes {

// The menu's plain panels: how to play, what tokens are, and settings with its account rows (platform
// sign-in, invite a friend, delete account). Fills the controller's two plain panels and the settings and
// account parts' scene references.
class MenuInfoPanels {
public:
    static void Build(const Engine::Ref<Engine::Transform>& root, UI::MenuController& menu);
};

} // namespace Kelvaro::Scenes
