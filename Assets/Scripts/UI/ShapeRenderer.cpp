/*
 * Redraws a shape from nothing: the parent is emptied first, then a temporary ShapeFace, which
 * starts with no squares, builds the new ones and is gone when the call ends.
 */
#include "UI/ShapeRenderer.h"

#include "Engine/Objects/GameObject.h"
#include "UI/ShapeFace.h"

namespace Kelvaro::UI {

void ShapeRenderer::Render(const Engine::Ref<Engine::Transform>& parent, const Core::ShapePtr& def, float cellSize,
                           float spacing)
{
    Clear(parent);
    ShapeFace().Show(parent, def, cellSize, spacing);
}

void ShapeRenderer::Clear(const Engine::Ref<Engine::Transform>& parent)
{
    if (!parent) {
        return;
    }
    // Counts down, so a child leaving the list cannot shift the ones still to be visited.
    for (int i = parent->ChildCount() - 1; i >= 0; --i) {
        if (Engine::Ref<Engine::Transform> child = parent->GetChild(i)) {
            Engine::Object::Destroy(child->GetGameObject());
        }
    }
}

} // namespace Kelvaro::UI
