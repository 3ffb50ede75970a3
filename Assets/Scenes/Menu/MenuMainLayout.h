#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

namespace Kelvaro::UI {
class MenuController;
}

namespace Kelvaro::Scenes {

// The menu's main screen: the balances and settings button along the top, the title over a small reel
// rack, the all-time score, the play button and the tiles that open each panel. Wires the controller's
// main-screen fields.
class MenuMainLayout {
public:
    static void Build(const Engine::Ref<Engine::Transform>& root, UI::MenuController& menu);
};

} // namespace Kelvaro::Scenes
