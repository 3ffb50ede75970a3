#pragma once

#include "Core/ShapeDefinition.h"
#include "Engine/Base/Color.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Objects/Transform.h"
#include "Engine/Base/Vector2.h"

#include <memory>
#include <string>

namespace Kelvaro::UI {

// Draws one block shape as UI images under a parent: one square per cell, the whole shape centred on
// the parent with row 0 at the top. Holds nothing between calls; every call rebuilds from nothing.
class ShapeRenderer {
public:
    static void Render(const Engine::Ref<Engine::Transform>& parent, const Core::ShapePtr& def, float cellSize,
                       float spacing);
    // Removes every child of the parent, whoever made it.
    static void Clear(const Engine::Ref<Engine::Transform>& parent);

private:
    static void BuildGemCell(const Engine::Ref<Engine::Transform>& parent, const Engine::Color& baseColor, float size,
                             Engine::Vector2 pos, const std::string& name,
                             const std::shared_ptr<const Engine::Sprite>& themeSprite);
};

} // namespace Kelvaro::UI
