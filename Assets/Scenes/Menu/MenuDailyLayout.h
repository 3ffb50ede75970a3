#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

namespace Kelvaro::UI {
class MenuController;
}

namespace Kelvaro::Scenes {

// The menu's daily panels: the seven-day streak, the mystery box and the three quests. Wires the
// controller's daily fields.
class MenuDailyLayout {
public:
    static void Build(const Engine::Ref<Engine::Transform>& root, UI::MenuController& menu);
};

} // namespace Kelvaro::Scenes
