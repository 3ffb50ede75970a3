#pragma once

#include "Engine/Objects/Component.h"

namespace Kelvaro::Gameplay {

// Development builds only: the game manager's developer commands on the window's keyboard.
//   1  "DEV / Fill Tray With Random Shapes"
//   2  "DEV / Fill Tray With Power Pieces"
//   3  "DEV / Do Spin Now"
//   4  "DEV / +1000 Coins"
class DeveloperKeys : public Engine::Component {
protected:
    void Update() override;
};

} // namespace Kelvaro::Gameplay
