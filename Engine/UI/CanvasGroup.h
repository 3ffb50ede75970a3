#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Transform.h"

namespace Engine {

// Fades, disables or lets pointer hits pass through a whole subtree. Alphas multiply down the tree; the
// product is clamped to 0..1 when drawn.
class CanvasGroup : public Component {
public:
    // Set in the scene.
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    // Effect of every enabled group on the object and its ancestors.
    static float EffectiveAlpha(const Transform& transform);
    static bool IsInteractable(const Transform& transform);
    static bool BlocksRaycasts(const Transform& transform);
};

} // namespace Engine
