#pragma once

#include "Engine/Objects/Component.h"

namespace Engine {

// Size wishes of a child of a layout group. A negative value means no wish.
class LayoutElement : public Component {
public:
    // Set in the scene.
    bool ignoreLayout = false;
    float minWidth = -1.0f;
    float minHeight = -1.0f;
    float preferredWidth = -1.0f;
    float preferredHeight = -1.0f;
    float flexibleWidth = -1.0f;
    float flexibleHeight = -1.0f;
};

} // namespace Engine
