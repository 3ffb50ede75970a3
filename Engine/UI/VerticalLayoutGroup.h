/*
 * Runs the shared row-or-column arrangement along axis 1, the y axis.
 */
#pragma once

#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

} // namespace Engine
