#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

namespace Kelvaro::UI {
class MenuDailyPanels;
}

namespace Kelvaro::Scenes {

// The menu's daily panels: the seven-day streak, the mystery box and the three quests. Fills the daily
// part's scene references.
class MenuDailyLayout {
public:
    static void Build(const Engine::Ref<Engine::Transform>& root, UI::MenuDailyPanels& daily);
};

} // namespace Kelvaro::Scenes
