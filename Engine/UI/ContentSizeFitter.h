#pragma once

#include "Engine/Objects/Component.h"

namespace Engine {

// Asks the layout group on the same object to size the object's rectangle to its children's preferred size.
class ContentSizeFitter : public Component {
public:
    enum class FitMode { Unconstrained, PreferredSize };

    // Set in the scene.
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;
};

} // namespace Engine
