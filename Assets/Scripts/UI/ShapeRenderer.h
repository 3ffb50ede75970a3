#pragma once

#include "Core/ShapeDefinition.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Transform.h"

namespace Kelvaro::UI {

// Draws one block shape as UI images under a parent, as a ShapeFace does, but holds nothing between
// calls: every call empties the parent and builds from nothing.
class ShapeRenderer {
public:
    static void Render(const Engine::Ref<Engine::Transform>& parent, const Core::ShapePtr& def, float cellSize,
                       float spacing);
    // Removes every child of the parent, whoever made it.
    static void Clear(const Engine::Ref<Engine::Transform>& parent);
};

} // namespace Kelvaro::UI
