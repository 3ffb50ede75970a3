/*
 * Draws a shape as a centred group of squares under a parent, reusing the squares of earlier
 * calls. Show works out where each cell goes, SquareFor finds or makes the square at that index,
 * and Dress sizes, places and colours it. Squares beyond the current shape's count are switched
 * off and kept, so a later, larger shape can take them up again. The list serves one parent at a
 * time and starts afresh when another is passed.
 */
#include "UI/ShapeFace.h"

#include "Effects/Progression/ThemeManager.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/UI/RectTransform.h"

#include <string>

namespace Kelvaro::UI {

namespace {

const Engine::Color RimColor{0.0f, 0.0f, 0.0f, 0.55f};
const Engine::Color HighlightColor{1.0f, 1.0f, 1.0f, 0.32f};
const Engine::Color ShadeColor{0.0f, 0.0f, 0.0f, 0.28f};
constexpr float RimWidth = 2.0f;

// A plain image that never catches pointer input, attached to parent in local coordinates.
Engine::Ref<Engine::Image> MakeBlockImage(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                          const Engine::Color& color)
{
    Engine::Ref<Engine::Image> image = Engine::GameObject::Create(name)->AddComponent<Engine::Image>();
    image->GetTransform()->SetParent(parent, false);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// Stretches the image's rectangle over a part of its parent.
void Stretch(const Engine::Ref<Engine::Image>& image, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
             Engine::Vector2 offsetMin, Engine::Vector2 offsetMax)
{
    Engine::Ref<Engine::RectTransform> rect = image->GetRectTransform();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}

std::shared_ptr<const Engine::Sprite> ThemeSpriteFor(const Core::ShapeDefinition& def)
{
    // A null result, from a missing manager or a missing sprite, makes Dress fall back to the rim
    // and body.
    Engine::Ref<Effects::ThemeManager> themes = Effects::ThemeManager::Instance();
    return themes ? themes->GetSpriteForShape(def.Id) : nullptr;
}

} // namespace

void ShapeFace::Show(const Engine::Ref<Engine::Transform>& parent, const Core::ShapePtr& def, float cellSize,
                     float spacing)
{
    // The listed squares are children of the old parent, so they cannot serve a new one.
    if (parent != _parent) {
        _parent = parent;
        _squares.clear();
    }
    // Stays 0 when the parent, the shape or its cells are missing, so the last loop then hides
    // every square still there.
    std::size_t shown = 0;
    // Without a parent the squares would pile up outside every canvas.
    if (parent && def && !def->Cells.empty()) {
        const Core::Int2 bounds = def->Bounds();
        // Gaps lie only between cells: three columns of 40 with a spacing of 4 are 3 * 40 + 2 * 4
        // = 128 wide.
        const float width = cellSize * static_cast<float>(bounds.x) + spacing * static_cast<float>(bounds.x - 1);
        const float height = cellSize * static_cast<float>(bounds.y) + spacing * static_cast<float>(bounds.y - 1);
        const std::shared_ptr<const Engine::Sprite> themeSprite = ThemeSpriteFor(*def);
        const float pitch = cellSize + spacing;
        for (const Core::Int2& cell : def->Cells) {
            // The square's centre, measured from the group's centre. With the 128 width above the
            // pitch is 44, so the columns sit at -44, 0 and 44. Row 0 gets the highest y, so rows
            // run downwards.
            const Engine::Vector2 pos{pitch * static_cast<float>(cell.x) - width * 0.5f + cellSize * 0.5f,
                                      height * 0.5f - pitch * static_cast<float>(cell.y) - cellSize * 0.5f};
            Dress(SquareFor(shown++, cell), *def, cellSize, pos, themeSprite);
        }
    }
    for (std::size_t index = shown; index < _squares.size(); ++index) {
        // A square someone else removed, and not shown now, stays gone until a face needs it.
        if (_squares[index].rim) {
            _squares[index].rim->GetGameObject()->SetActive(false);
        }
    }
}

ShapeFace::Square& ShapeFace::SquareFor(std::size_t index, Core::Int2 cell)
{
    // Show counts up from 0 without gaps, so the index is at most one past the end and a single
    // append is enough.
    if (index == _squares.size()) {
        _squares.emplace_back();
    }
    Square& square = _squares[index];
    // A square someone else removed is made again in its place.
    if (!square.rim) {
        // The body is left empty because the old one was a child of the removed rim; Dress builds
        // another when it needs one.
        square = Square{cell, MakeRim(_parent, cell), {}};
    } else if (square.cell != cell) {
        square.cell = cell;
        square.rim->GetGameObject()->SetName(NameOf(cell));
    }
    return square;
}

std::string ShapeFace::NameOf(Core::Int2 cell)
{
    return "SC_" + std::to_string(cell.x) + "_" + std::to_string(cell.y);
}

Engine::Ref<Engine::Image> ShapeFace::MakeRim(const Engine::Ref<Engine::Transform>& parent, Core::Int2 cell)
{
    Engine::Ref<Engine::Image> rim =
        MakeBlockImage(NameOf(cell), parent, RimColor);
    Engine::Ref<Engine::RectTransform> rect = rim->GetRectTransform();
    // With pivot and anchors at the centre, the anchored position is an offset from the parent's
    // centre, which is what Show computes.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    return rim;
}

Engine::Ref<Engine::Image> ShapeFace::MakeBody(const Engine::Ref<Engine::Image>& rim)
{
    Engine::Ref<Engine::Image> body = MakeBlockImage("Body", rim->GetTransform(), Engine::Color::White());
    // Inset by the rim width on each side: a square of 40 gets a body of 36 with 2 of the rim
    // showing all round.
    Stretch(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {RimWidth, RimWidth}, {-RimWidth, -RimWidth});
    Engine::Ref<Engine::Image> highlight = MakeBlockImage("Hl", body->GetTransform(), HighlightColor);
    // The highlight covers the top 28% of the body and the shade below it the bottom 18%, both as
    // fractions, so they follow any cell size.
    Stretch(highlight, {0.0f, 0.72f}, {1.0f, 1.0f}, {}, {});
    Engine::Ref<Engine::Image> shade = MakeBlockImage("Sh", body->GetTransform(), ShadeColor);
    Stretch(shade, {0.0f, 0.0f}, {1.0f, 0.18f}, {}, {});
    return body;
}

// A theme's picture fills the whole square; without one the square is a dark rim round a lit body.
void ShapeFace::Dress(Square& square, const Core::ShapeDefinition& def, float size, Engine::Vector2 pos,
                      const std::shared_ptr<const Engine::Sprite>& themeSprite)
{
    square.rim->GetGameObject()->SetActive(true);
    Engine::Ref<Engine::RectTransform> rect = square.rim->GetRectTransform();
    rect->SetSizeDelta({size, size});
    rect->SetAnchoredPosition(pos);
    square.rim->sprite = themeSprite;
    // The colour tints the sprite, so white shows the picture unchanged.
    square.rim->color = themeSprite ? Engine::Color::White() : RimColor;
    if (themeSprite) {
        // A body left from an earlier showing without a theme is a child of the rim and would be
        // drawn over the picture.
        if (square.body) {
            square.body->GetGameObject()->SetActive(false);
        }
        return;
    }
    // Built the first time the square is shown without a theme, then kept; later shapes only
    // recolour it.
    if (!square.body) {
        square.body = MakeBody(square.rim);
    }
    square.body->color = def.CellColor;
    square.body->GetGameObject()->SetActive(true);
}

} // namespace Kelvaro::UI
