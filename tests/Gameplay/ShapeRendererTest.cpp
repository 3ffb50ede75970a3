/*
 * Pins down what ShapeRenderer::Render builds under a parent: a named square for each cell, its
 * size and place, the layers inside it, and what becomes of earlier children. Results are read
 * back from the object tree, since the tests get nothing from the call itself. Old children stay
 * in the tree until the frame ends, so the fixture's helper skips those pending destruction, and a
 * test can render several times in a row without running a frame.
 */
#include "Support/GameManagerFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "UI/ShapeRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace GameplayTest {
namespace {

using namespace Kelvaro;
using Core::Int2;
using Engine::Ref;
using Engine::Vector2;
using UI::ShapeRenderer;

Core::ShapePtr Shape(std::vector<Int2> cells)
{
    auto shape = std::make_shared<Core::ShapeDefinition>();
    shape->Id = "test";
    shape->Cells = std::move(cells);
    // The gem test expects this same colour on the body of its square.
    shape->CellColor = {0.9f, 0.4f, 0.1f, 1.0f};
    return shape;
}

class ShapeRendererTest : public GameManagerFixture {
protected:
    void SetUp() override
    {
        GameManagerFixture::SetUp();
        parent = Engine::GameObject::Create("Parent")->AddComponent<Engine::RectTransform>();
    }

    // The squares drawn by the last render: the children not on their way out.
    std::vector<Ref<Engine::RectTransform>> Squares() const
    {
        std::vector<Ref<Engine::RectTransform>> squares;
        for (int i = 0; i < parent->ChildCount(); ++i) {
            Ref<Engine::Transform> child = parent->GetChild(i);
            if (!child->GetGameObject()->IsPendingDestroy()) {
                squares.push_back(Engine::RefCast<Engine::RectTransform>(child));
            }
        }
        return squares;
    }

    Ref<Engine::RectTransform> parent;
};

TEST_F(ShapeRendererTest, SquaresAreCentredOnTheParentWithRowZeroAtTheTop)
{
    struct PlaceCase {
        const char* name;
        std::vector<Int2> cells;
        float cellSize;
        float spacing;
        std::vector<Vector2> positions;
    };
    // Squares lie one pitch, cell size plus spacing, apart, and the shape's box is centred on the
    // parent. For the corner the pitch is 12, so two columns sit at -6 and 6, and row 0 at +6
    // because y grows upward. The gapped bar spans columns 0 to 4: five cells of 8 and four gaps
    // of 2 make 48, and its ends lie two pitches of 10 from the middle. The box starts at column 0
    // even when that is empty, so a lone cell in column 1 sits at 5.
    const PlaceCase cases[] = {
        {"corner", {{0, 0}, {1, 0}, {0, 1}}, 10.0f, 2.0f, {{-6.0f, 6.0f}, {6.0f, 6.0f}, {-6.0f, -6.0f}}},
        {"one cell", {{0, 0}}, 30.0f, 3.0f, {{0.0f, 0.0f}}},
        {"gapped bar fills 48 units", {{0, 0}, {4, 0}}, 8.0f, 2.0f, {{-20.0f, 0.0f}, {20.0f, 0.0f}}},
        {"empty columns shift it", {{1, 0}}, 10.0f, 0.0f, {{5.0f, 0.0f}}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeRenderer::Render(parent, Shape(c.cells), c.cellSize, c.spacing);
        std::vector<Ref<Engine::RectTransform>> squares = Squares();
        ASSERT_EQ(squares.size(), c.positions.size());
        // Children are expected in the order of the shape's cells, which is why one index serves
        // the names and the positions.
        for (std::size_t i = 0; i < squares.size(); ++i) {
            EXPECT_EQ(squares[i]->GetGameObject()->Name(),
                      "SC_" + std::to_string(c.cells[i].x) + "_" + std::to_string(c.cells[i].y));
            EXPECT_EQ(squares[i]->SizeDelta(), (Vector2{c.cellSize, c.cellSize}));
            EXPECT_NEAR(squares[i]->AnchoredPosition().x, c.positions[i].x, 1e-4f);
            EXPECT_NEAR(squares[i]->AnchoredPosition().y, c.positions[i].y, 1e-4f);
        }
    }
}

TEST_F(ShapeRendererTest, GemSquareIsARimABodyAndTwoBandsThatNeverCatchThePointer)
{
    ShapeRenderer::Render(parent, Shape({{0, 0}}), 8.0f, 2.0f);
    Ref<Engine::RectTransform> square = Squares().front();
    Ref<Engine::Image> rim = square->GetGameObject()->GetComponent<Engine::Image>();
    EXPECT_EQ(rim->color, (Engine::Color{0.0f, 0.0f, 0.0f, 0.55f}));
    EXPECT_FALSE(rim->raycastTarget);

    Ref<Engine::RectTransform> body = Engine::RefCast<Engine::RectTransform>(square->Find("Body"));
    ASSERT_TRUE(body);
    // A square of 8 units leaves a rim of 2 on each side, hence a body of 4 by 4.
    EXPECT_EQ(body->GetRect().Size(), (Vector2{4.0f, 4.0f}));
    EXPECT_EQ(body->GetGameObject()->GetComponent<Engine::Image>()->color, (Engine::Color{0.9f, 0.4f, 0.1f, 1.0f}));
    Ref<Engine::Transform> highlight = body->Find("Hl");
    Ref<Engine::Transform> shade = body->Find("Sh");
    ASSERT_TRUE(highlight && shade);
    EXPECT_LT(highlight->GetSiblingIndex(), shade->GetSiblingIndex());
    // Anchors are fractions of the body. With a body 4 units high, the highlight's lower anchor is
    // 2.88 units up and the shade's upper anchor is 0.72 up, so the bands leave the middle free.
    EXPECT_EQ(Engine::RefCast<Engine::RectTransform>(highlight)->AnchorMin(), (Vector2{0.0f, 0.72f}));
    EXPECT_EQ(Engine::RefCast<Engine::RectTransform>(shade)->AnchorMax(), (Vector2{1.0f, 0.18f}));
    EXPECT_FALSE(shade->GetGameObject()->GetComponent<Engine::Image>()->raycastTarget);
}

TEST_F(ShapeRendererTest, RenderEmptiesTheParentOfEveryChildFirst)
{
    // A child that Render did not make and whose name fits no cell: clearing must not go by name.
    Engine::GameObject::Create("Foreign")->GetTransform()->SetParent(parent, false);
    ShapeRenderer::Render(parent, Shape({{0, 0}, {1, 0}}), 10.0f, 2.0f);
    EXPECT_EQ(Squares().size(), 2u);
    // Until the frame ends the removed children still exist beside the new squares.
    EXPECT_EQ(parent->ChildCount(), 3);

    // A null shape still clears the parent, as does the shape without cells below; neither builds
    // a square.
    ShapeRenderer::Render(parent, nullptr, 10.0f, 2.0f);
    EXPECT_TRUE(Squares().empty());
    ShapeRenderer::Render(parent, Shape({}), 10.0f, 2.0f);
    // The removed children leave the tree only now, which is why the count can be checked for zero
    // after this frame and not before.
    Frames(1);
    EXPECT_EQ(parent->ChildCount(), 0);
    // An empty parent must be accepted; the test passes here simply by getting through the call.
    ShapeRenderer::Clear({});
}

TEST_F(ShapeRendererTest, WithoutAParentNothingIsBuilt)
{
    ShapeRenderer::Render({}, Shape({{0, 0}}), 10.0f, 2.0f);
    // Searching by name also catches a square that was built without being attached to a parent.
    EXPECT_FALSE(Engine::GameObject::Find("SC_0_0"));
}

} // namespace
} // namespace GameplayTest
