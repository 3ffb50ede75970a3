#pragma once

namespace Kelvaro::Scenes {

// The menu scene "Menu", the entry scene: the main screen and its panels under one canvas, driven by
// the menu controller.
class MenuScene {
public:
    static constexpr const char* Name = "Menu";

    static void Build();
};

} // namespace Kelvaro::Scenes
