#pragma once

#include "Core/Int2.h"
#include "Core/ShapeDefinition.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Transform.h"
#include "Engine/UI/Image.h"

#include <cstddef>
#include <string>
#include <vector>

namespace Kelvaro::UI {

// A block shape drawn as UI images under one parent, for a face that changes often (a spinning reel):
// one gem square per cell, in the shape's cell order, the whole shape centred on the parent with row 0
// at the top. The squares are kept: the next shape dresses (moves, renames, recolours) as many as it has
// cells, makes the ones it lacks and hides the rest, so a face change rebuilds no images.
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
    };

    // The square at this index, showing the cell.
    Square& SquareFor(std::size_t index, Core::Int2 cell);
    static std::string NameOf(Core::Int2 cell);
    static Engine::Ref<Engine::Image> MakeRim(const Engine::Ref<Engine::Transform>& parent, Core::Int2 cell);
    static Engine::Ref<Engine::Image> MakeBody(const Engine::Ref<Engine::Image>& rim);
    static void Dress(Square& square, const Core::ShapeDefinition& def, float size, Engine::Vector2 pos,
                      const std::shared_ptr<const Engine::Sprite>& themeSprite);

    Engine::Ref<Engine::Transform> _parent;
    std::vector<Square> _squares;
};

} // namespace Kelvaro::UI
