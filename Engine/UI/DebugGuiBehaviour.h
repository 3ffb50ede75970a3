#pragma once

#include "Engine/Objects/Component.h"

namespace Engine {

// A component that draws with the immediate-mode debug GUI: OnGUI runs once per GUI pass (pointer presses
// and releases, layout, repaint) every frame while the component is active and enabled.
class DebugGuiBehaviour : public Component {
public:
    DebugGuiBehaviour();
    virtual void OnGUI() = 0;
};

} // namespace Engine
