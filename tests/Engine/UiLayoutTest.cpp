/*
 * Checks the geometry of RectTransform and Canvas: how anchors, pivot, offsets and size give a
 * rectangle in its parent, and how that rectangle maps to the world and the screen. The first
 * tests work with free rectangles and small numbers. Two longer ones read a result, change
 * something above it and read again, so a stored value that was not refreshed shows up as a wrong
 * number. The last ones use canvases and cover scaling to the screen, rotation, a camera, failed
 * conversions and canvas lookup.
 */
#include "Support/UiTestFixture.h"

#include "Engine/UI/RectTransformUtility.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

// One value serves for units and for pixels; it leaves room for float rounding and nothing more.
constexpr float Tolerance = 1e-3f;

void ExpectNear(Vector2 actual, Vector2 expected)
{
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
}

// One row of the table below: the first five vectors are set on the child, and the last two are
// what must come out.
struct AnchorCase {
    const char* name;
    Vector2 anchorMin;
    Vector2 anchorMax;
    Vector2 pivot;
    Vector2 sizeDelta;
    Vector2 anchoredPosition;
    Vector2 expectedSize;
    Vector2 expectedLocalPosition;
};

class UiLayoutTest : public EngineTest::UiTestFixture {
protected:
    // A free 200 x 100 rectangle centred on the origin.
    Ref<RectTransform> MakeParent()
    {
        auto parent = GameObject::Create("Parent")->AddComponent<RectTransform>();
        parent->SetSizeDelta({200.0f, 100.0f});
        return parent;
    }
};

TEST_F(UiLayoutTest, AnchorsPivotAndSizePlaceTheRectangleInItsParent)
{
    // Size is the anchor span of the parent plus sizeDelta, and the position is measured from the
    // parent's centre. In the last row the width is 0.5 * 200 + 10 = 110. Its pivot is at the
    // left, so x starts at the left anchor, -100 + 50 = -50, and ends at -50 + 5 = -45.
    const AnchorCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {40, 20}, {10, 5}, {40, 20}, {10, 5}},
        {"lower-left corner", {0, 0}, {0, 0}, {0, 0}, {40, 20}, {10, 5}, {40, 20}, {-90, -45}},
        {"full stretch inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -10}, {0, 0}, {180, 90}, {0, 0}},
        {"top stretch row", {0, 1}, {1, 1}, {0.5f, 1}, {0, 72}, {0, 0}, {200, 72}, {0, 50}},
        {"right edge", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {150, 0}, {-10, 0}, {150, 0}, {90, 0}},
        {"partial span, top-left pivot", {0.25f, 0}, {0.75f, 1}, {0, 1}, {10, 0}, {5, -5}, {110, 100}, {-45, 45}},
    };
    auto parent = MakeParent();
    for (const AnchorCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto child = MakeRect("Child", parent);
        child->SetAnchorMin(c.anchorMin);
        child->SetAnchorMax(c.anchorMax);
        child->SetPivot(c.pivot);
        child->SetSizeDelta(c.sizeDelta);
        child->SetAnchoredPosition(c.anchoredPosition);
        ExpectNear(child->GetRect().Size(), c.expectedSize);
        // A rectangle is expressed relative to its own pivot. Its lower corner is therefore at
        // minus size times pivot, which is (0, 0) for a pivot in the lower-left corner.
        ExpectNear(child->GetRect().Min(), -Vector2::Scale(c.expectedSize, c.pivot));
        ExpectNear(child->LocalPosition().XY(), c.expectedLocalPosition);
    }
}

TEST_F(UiLayoutTest, StretchChildWithTwoUnitOffsetsInAnEightUnitCellIsFourByFour)
{
    auto cell = GameObject::Create("Cell")->AddComponent<RectTransform>();
    cell->SetSizeDelta({8.0f, 8.0f});
    auto body = MakeRect("Body", cell);
    body->SetAnchorMin({0, 0});
    body->SetAnchorMax({1, 1});
    // Offsets run from each anchor to the matching corner, so the upper one is negative when it
    // points inward: 8 - 2 - 2 = 4.
    body->SetOffsetMin({2, 2});
    body->SetOffsetMax({-2, -2});
    ExpectNear(body->GetRect().Size(), {4, 4});
    ExpectNear(body->LocalPosition().XY(), {0, 0});
    ExpectNear(body->OffsetMin(), {2, 2});
    ExpectNear(body->OffsetMax(), {-2, -2});
}

TEST_F(UiLayoutTest, SettingOneOffsetKeepsTheOtherCorner)
{
    auto child = MakeRect("Child", MakeParent(), {40, 20}, {10, 5});
    // The child is centred on (10, 5), so its corners are half of 40 x 20 away from there: (-10,
    // -5) and (30, 15).
    ExpectNear(child->OffsetMin(), {-10, -5});
    ExpectNear(child->OffsetMax(), {30, 15});
    // Only the left edge moves, by 10. The width grows to 50, and the anchored position has to
    // shift to the new middle, (-20 + 30) / 2 = 5, or the right edge would move too.
    child->SetOffsetMin({-20, -5});
    ExpectNear(child->OffsetMax(), {30, 15});
    ExpectNear(child->SizeDelta(), {50, 20});
    ExpectNear(child->AnchoredPosition(), {5, 5});
}

TEST_F(UiLayoutTest, ResizingTheParentMovesAnchoredChildrenAtOnce)
{
    auto parent = MakeParent();
    auto corner = MakeRect("Corner", parent, {10, 10});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    ExpectNear(corner->LocalPosition().XY(), {100, 50});
    // The anchors sit at the parent's upper-right corner, half its size from the centre. No layout
    // call stands between the resize and the read.
    parent->SetSizeDelta({400, 300});
    ExpectNear(corner->LocalPosition().XY(), {200, 150});
}

// Rectangles are kept once worked out: every change above a kept one must reach it.
TEST_F(UiLayoutTest, KeptRectanglesFollowEveryChangeAboveThem)
{
    // Anchors over the whole parent and a sizeDelta of -10 make a rectangle 10 smaller than its
    // parent in each direction.
    auto stretch = [](const Ref<RectTransform>& rect) {
        rect->SetAnchorMin({0, 0});
        rect->SetAnchorMax({1, 1});
        rect->SetSizeDelta({-10, -10});
    };
    auto parent = MakeParent();
    auto middle = MakeRect("Middle", parent);
    stretch(middle);
    auto leaf = MakeRect("Leaf", middle);
    stretch(leaf);
    // Reads the leaf alone. The middle rectangle is never read directly, so a change has to get
    // through it without help from the test.
    auto ExpectLeafSize = [&](Vector2 expected, const char* after) {
        SCOPED_TRACE(after);
        ExpectNear(leaf->GetRect().Size(), expected);
    };
    // Two levels each take off 10: 200 x 100 becomes 190 x 90, then 180 x 80.
    ExpectLeafSize({180, 80}, "first read");

    parent->SetSizeDelta({300, 200});
    ExpectLeafSize({280, 180}, "the parent two levels up grew");

    // The middle now spans half of 300, so it is 150 - 10 = 140 wide, and the leaf is 130.
    middle->SetAnchorMax({0.5f, 1});
    ExpectLeafSize({130, 180}, "the middle anchors changed");

    auto other = MakeRect("Other", Ref<Transform>(), {50, 40});
    // Half of 50 less 10 is 15, and the leaf takes off 10 more, leaving 5. The height goes from 40
    // to 30 to 20.
    middle->SetParent(other, false);
    ExpectLeafSize({5, 20}, "the middle moved under a smaller parent");

    auto plain = GameObject::Create("Plain");
    leaf->SetParent(plain->GetTransform(), false);
    // The anchor span is zero, so sizeDelta is all that remains; a negative size is kept and not
    // clamped to zero.
    ExpectLeafSize({-10, -10}, "a parent without a rectangle counts as empty");
    // The leaf's parent object stays the same and only gains a rectangle, yet the leaf must still
    // drop its stored size.
    auto replaced = plain->AddComponent<RectTransform>();
    replaced->SetSizeDelta({60, 30});
    ExpectLeafSize({50, 20}, "the parent became a rectangle");
}

// Local positions are kept too: a change above a kept one, or of its own anchoring, must reach it.
TEST_F(UiLayoutTest, KeptPositionsFollowEveryChangeAboveThemAndTheirOwn)
{
    auto parent = MakeParent();
    auto middle = MakeRect("Middle", parent);
    middle->SetAnchorMin({0, 0});
    middle->SetAnchorMax({1, 1});
    middle->SetSizeDelta({-10, -10});
    auto corner = MakeRect("Corner", middle, {10, 10});
    corner->SetAnchorMin({1, 1});
    corner->SetAnchorMax({1, 1});
    auto ExpectCornerAt = [&](Vector2 expected, const char* after) {
        SCOPED_TRACE(after);
        ExpectNear(corner->LocalPosition().XY(), expected);
    };
    // The middle is 190 x 90 and centred on its pivot, so its upper-right corner is at (95, 45).
    ExpectCornerAt({95, 45}, "first read");

    parent->SetSizeDelta({300, 200});
    ExpectCornerAt({145, 95}, "the parent two levels up grew");

    middle->SetAnchorMax({0.5f, 1});
    // The middle has shrunk to a width of 140, so half of it is 70; its height of 190 is
    // unchanged.
    ExpectCornerAt({70, 95}, "the middle anchors changed");

    corner->SetAnchoredPosition({5, -5});
    ExpectCornerAt({75, 90}, "its own anchored position changed");

    corner->SetAnchorMin({0, 0});
    corner->SetAnchorMax({0, 0});
    // The reference point is now the lower-left corner, (-70, -95), and the anchored position (5,
    // -5) is added to it.
    ExpectCornerAt({-65, -100}, "its own anchors changed");

    corner->SetParent(GameObject::Create("Plain")->GetTransform(), false);
    ExpectCornerAt({5, -5}, "it moved under a parent without a rectangle");
}

TEST_F(UiLayoutTest, OverlayCanvasFitsTheReferenceResolutionIntoTheScreen)
{
    // Half the reference resolution in both directions, so the scale is 0.5 and the canvas still
    // measures 1080 x 1920 units inside.
    SetScreen(540, 960);
    auto canvas = MakeCanvas();
    auto root = RefCast<RectTransform>(canvas->GetTransform());
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 0.5f);
    ExpectNear(root->GetRect().Size(), {1080, 1920});

    auto child = MakeRect("Child", root, {100, 100}, {100, 0});
    // World positions of an overlay canvas are pixels: 100 units to the right of the centre is 270
    // + 100 * 0.5 = 320.
    ExpectNear(child->Position().XY(), {320, 480});
    ExpectNear(RectTransformUtility::WorldToScreenPoint({}, child->Position()), {320, 480});
    const auto corners = child->GetWorldCorners();
    ExpectNear(corners[0].XY(), {295, 455});
    ExpectNear(corners[2].XY(), {345, 505});

    Vector2 local;
    // The point is 10 pixels right of and above the child's centre, which is 20 units at a scale
    // of 0.5.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(child, {330, 490}, {}, local));
    ExpectNear(local, {20, 20});
    // The child's right edge is at pixel 345, so these two points lie one pixel inside and one
    // outside.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(child, {344, 480}, {}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(child, {346, 480}, {}));
}

TEST_F(UiLayoutTest, NestedScaleAndRotationReachWorldCornersAndConversions)
{
    SetScreen(540, 960);
    auto root = RefCast<RectTransform>(MakeCanvas()->GetTransform());
    auto parent = MakeRect("Parent", root, {100, 100});
    parent->SetLocalScale({2, 2, 1});
    parent->SetLocalRotationZ(90.0f);
    auto child = MakeRect("Child", parent, {20, 10}, {10, 0});

    // Canvas scale 0.5 times 2 is one pixel per unit; the quarter turn sends +x to +y.
    ExpectNear(child->Position().XY(), {270, 490});
    const auto corners = child->GetWorldCorners();
    // Corner 0 is (-10, -5) from the child's centre before turning. The quarter turn makes it (5,
    // -10), giving (275, 480), so the lower-left corner ends up on the right.
    ExpectNear(corners[0].XY(), {275, 480});
    ExpectNear(corners[2].XY(), {265, 500});

    // The turned child covers x 265 to 275 and y 480 to 500. Without the rotation it would reach
    // only to y = 495, and this point would miss.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(child, {272, 498}, {}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(child, {280, 490}, {}));

    // A world position has to be undone through the parent's scale and rotation to store it
    // locally; reading it back checks the round trip.
    child->SetPosition({300, 400, 0});
    ExpectNear(child->Position().XY(), {300, 400});
}

TEST_F(UiLayoutTest, CameraCanvasConvertsThroughItsCamera)
{
    auto camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->GetTransform()->SetLocalPosition({0, 0, -10});
    auto canvas = MakeCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = camera;
    // Mode and camera are plain fields, so the canvas is fitted again after both are set and
    // before anything is read from it.
    canvas->FitToScreen();
    ASSERT_EQ(canvas->EventCamera(), camera.Get());

    // 1920 pixels show 10 world units: 192 pixels (canvas units at scale 1) per world unit.
    auto child = MakeRect("Child", canvas->GetTransform(), {100, 100}, {192, 0});
    ExpectNear(child->Position().XY(), {1, 0});
    // One world unit is 192 pixels here, so the child lands at 540 + 192 = 732, where its canvas
    // position would put it too.
    ExpectNear(RectTransformUtility::WorldToScreenPoint(camera, child->Position()), {732, 960});
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(child, {770, 1000}, camera));
    // Without the camera the same pixel must miss: in the world the child is only about half a
    // unit wide, close to (1, 0).
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(child, {770, 1000}, {}));
}

TEST_F(UiLayoutTest, ConversionFailsForAMissingOrCollapsedRectangle)
{
    auto root = MakeCanvas()->GetTransform();
    auto child = MakeRect("Child", root);
    // A marker value: a failed conversion must return false and leave the output as it was, which
    // the last check confirms.
    Vector2 local{7, 7};
    // A scale of zero in x flattens the rectangle to a line, and no local x can be worked back
    // from a point on the screen.
    child->SetLocalScale({0, 1, 1});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(child, {540, 960}, {}, local));
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle({}, {540, 960}, {}, local));
    ExpectNear(local, {7, 7});
}

TEST_F(UiLayoutTest, NearestAndRootCanvasLookup)
{
    auto outer = MakeCanvas("Outer");
    auto panel = MakeRect("Panel", outer->GetTransform());
    // The second canvas sits inside the first. The nearest lookup from the leaf stops at it, the
    // root lookup goes on to the outer one, and the draw order lists the outer one alone.
    auto inner = panel->GetGameObject()->AddComponent<Canvas>();
    auto leaf = MakeRect("Leaf", panel);
    EXPECT_EQ(Canvas::NearestCanvas(leaf->GetGameObject()), inner.Get());
    EXPECT_EQ(inner->RootCanvas(), outer.Get());
    EXPECT_FALSE(inner->IsRootCanvas());
    EXPECT_EQ(Canvas::RootCanvasesInDrawOrder().size(), 1u);
}

} // namespace
