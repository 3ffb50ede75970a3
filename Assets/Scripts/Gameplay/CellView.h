#pragma once

#include "Engine/Component.h"

namespace Kelvaro::Gameplay {

// One board square's view; knows its own column and row.
class CellView : public Engine::Component {
public:
    int X() const { return _x; }
    int Y() const { return _y; }

private:
    int _x = 0;
    int _y = 0;
};

} // namespace Kelvaro::Gameplay
