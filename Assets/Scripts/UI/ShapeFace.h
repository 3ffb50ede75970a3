#pragma once

#include "Core/Int2.h"
#include "Core/ShapeDefinition.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Transform.h"
#include "Engine/UI/Image.h"

#include <vector>

namespace Kelvaro::UI {

// A block shape drawn as UI images under one parent, for a face that changes often (a spinning reel):
// one gem square per cell, the whole shape centred on the parent with row 0 at the top. The square
// built for a grid position is kept, hidden while the shown shape has no cell there, and dressed again
// for the next shape, so a face change moves and recolours images instead of rebuilding them.
class ShapeFace {
public:
    // Shows the shape, or nothing for none or an empty one; a new parent starts from no squares.
    void Show(const Engine::Ref<Engine::Transform>& parent, const Core::ShapePtr& def, float cellSize, float spacing);

private:
    // One gem square: its rim (or the theme's picture) and the body inside the rim, made on first need.
    struct Square {
        Core::Int2 cell;
        Engine::Ref<Engine::Image> rim;
        Engine::Ref<Engine::Image> body;
        bool shown = false;
    };

    Square& SquareAt(Core::Int2 cell);
    static Engine::Ref<Engine::Image> MakeRim(const Engine::Ref<Engine::Transform>& parent, Core::Int2 cell);
    static Engine::Ref<Engine::Image> MakeBody(const Engine::Ref<Engine::Image>& rim);
    static void Dress(Square& square, const Core::ShapeDefinition& def, float size, Engine::Vector2 pos,
                      const std::shared_ptr<const Engine::Sprite>& themeSprite);

    Engine::Ref<Engine::Transform> _parent;
    std::vector<Square> _squares;
};

} // namespace Kelvaro::UI
