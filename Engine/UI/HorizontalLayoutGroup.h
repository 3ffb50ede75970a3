/*
 * Fixes the shared line layout's main axis to 0, the horizontal one.
 */
#pragma once

#include "Engine/UI/HorizontalOrVerticalLayoutGroup.h"

namespace Engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

} // namespace Engine
