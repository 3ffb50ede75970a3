/*
 * Checks which quads the UI drawer sends, and in what order, by drawing into a null renderer and
 * reading back its last frame. One test hides and shows a group; the other changes the tree
 * between frames.
 */
#include "Support/UiTestFixture.h"

#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Outline.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

class UiDrawerTest : public EngineTest::UiTestFixture {};

constexpr Color Red{1, 0, 0, 1};
constexpr Color Green{0, 1, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

TEST_F(UiDrawerTest, AFullyTransparentGroupSendsNoQuadsUntilItShowsAgain)
{
    SetScreen(200, 200);
    auto canvas = MakeCanvas();
    auto panel = MakeRect("Panel", canvas->GetTransform(), {100, 100});
    auto group = panel->GetGameObject()->AddComponent<CanvasGroup>();
    auto image = MakeImage("Framed", panel, {40, 40});
    image->GetGameObject()->AddComponent<Outline>();
    MakeImage("Outside", canvas->GetTransform(), {10, 10}, {80, 80});
    NullRenderer renderer(200, 200);

    group->alpha = 0.0f;
    UiDrawer::DrawFrame(renderer);
    EXPECT_EQ(renderer.LastFrame().size(), 1u) << "only the image outside the group";

    // Partial alpha brings all the quads back: 1 outside, 1 framed and 4 outline copies. The panel
    // itself has no image and adds none.
    group->alpha = 0.5f;
    UiDrawer::DrawFrame(renderer);
    EXPECT_EQ(renderer.LastFrame().size(), 6u) << "the outside image, the framed one and its four outline copies";
}

// The drawer walks a kept list of each canvas's graphics: every change of the tree's shape must reach it.
TEST_F(UiDrawerTest, TheDrawnGraphicsFollowTheTreeAsItChanges)
{
    SetScreen(200, 200);
    auto canvas = MakeCanvas();
    auto panel = MakeRect("Panel", canvas->GetTransform(), {100, 100});
    auto red = MakeImage("Red", panel, {10, 10});
    red->color = Red;
    auto green = MakeImage("Green", panel, {10, 10});
    green->color = Green;
    NullRenderer renderer(200, 200);
    // Draws a new frame on each call and returns the colours in drawing order. Each check thus
    // leaves the drawer with a list that the next change makes out of date.
    auto colours = [&] {
        UiDrawer::DrawFrame(renderer);
        std::vector<Color> drawn;
        for (const Quad& quad : renderer.LastFrame()) {
            drawn.push_back(quad.color);
        }
        return drawn;
    };
    ASSERT_EQ(colours(), (std::vector<Color>{Red, Green}));

    green->GetTransform()->SetAsFirstSibling();
    EXPECT_EQ(colours(), (std::vector<Color>{Green, Red})) << "siblings reordered";

    // A child is drawn right after its parent, so blue follows red.
    auto blue = MakeImage("Blue", red->GetTransform(), {5, 5});
    blue->color = Blue;
    EXPECT_EQ(colours(), (std::vector<Color>{Green, Red, Blue})) << "a child added below a drawn one";

    // Blue hangs below red and must vanish with it.
    Object::DestroyImmediate(red->GetGameObject());
    EXPECT_EQ(colours(), (std::vector<Color>{Green})) << "a subtree destroyed";

    // Here the group sits on the drawn object itself, not on a parent.
    green->GetGameObject()->AddComponent<CanvasGroup>()->alpha = 0.0f;
    EXPECT_TRUE(colours().empty()) << "a group added to a drawn object";
}

} // namespace
