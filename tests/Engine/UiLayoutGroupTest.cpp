/*
 * Checks where layout groups put their children and what size they give them, for grids, columns
 * and rows. A test builds a parent rectangle with a group, adds children of 30 x 30, and reads
 * positions through TopLeftInParent, which turns them into distances from the parent's upper-left
 * corner. The reads come straight after the changes, with no frame in between, so they also test
 * that a group arranges itself before its results are used. Settings of a group are plain fields,
 * and changing one after a read needs an explicit dirty mark to show at once.
 */
#include "Support/UiTestFixture.h"

#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/GridLayoutGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

class UiLayoutGroupTest : public EngineTest::UiTestFixture {
protected:
    // The upper-left corner of a child in its parent's rectangle, y measured downward from the top.
    static Vector2 TopLeftInParent(const Ref<RectTransform>& child)
    {
        // GetRect() is measured from the child's own pivot, so adding the local position brings
        // its corner into the parent's space. With a parent from y -200 to 200 and a child whose
        // top is at y = 40, the result is 200 - 40 = 160.
        const Rect parent = child->ParentRect();
        const Vector2 corner = child->LocalPosition().XY() + Vector2(child->GetRect().XMin(), child->GetRect().YMax());
        return {corner.x - parent.XMin(), parent.YMax() - corner.y};
    }

    std::vector<Ref<RectTransform>> Children(const Ref<RectTransform>& parent, int count)
    {
        std::vector<Ref<RectTransform>> children;
        for (int i = 0; i < count; ++i) {
            children.push_back(MakeRect("Child" + std::to_string(i), parent, {30, 30}));
        }
        return children;
    }
};

TEST_F(UiLayoutGroupTest, GridPlacesChildKAtColumnKModColumnsAndRowKDivColumns)
{
    // Eight cells of 100 and seven gaps of 4 make 828, so the grid fills its parent exactly and
    // alignment cannot shift the cells.
    auto root = MakeRect("Grid", MakeCanvas()->GetTransform(), {8 * 100 + 7 * 4, 8 * 100 + 7 * 4});
    auto grid = root->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    grid->spacing = {4, 4};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 8;
    const auto cells = Children(root, 64);
    // Covers both ends of the first row, the step into the second row, and the last cell. Cell 9
    // is column 1 of row 1, at (104, 104); cell 63 is at (728, 728).
    for (int k : {0, 1, 7, 8, 9, 63}) {
        SCOPED_TRACE(k);
        const Vector2 expected(static_cast<float>(k % 8) * 104.0f, static_cast<float>(k / 8) * 104.0f);
        const Vector2 corner = TopLeftInParent(cells[static_cast<std::size_t>(k)]);
        EXPECT_NEAR(corner.x, expected.x, 1e-3f);
        EXPECT_NEAR(corner.y, expected.y, 1e-3f);
        // The children were made 30 wide, so a width of 100 shows that the grid sets sizes as well
        // as places.
        EXPECT_NEAR(cells[static_cast<std::size_t>(k)]->GetRect().width, 100.0f, 1e-3f);
    }
}

TEST_F(UiLayoutGroupTest, ChildrenPendingDestructionInactiveOrIgnoredTakeNoPlace)
{
    auto root = MakeRect("Column", MakeCanvas()->GetTransform(), {100, 400});
    auto column = root->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    // The children keep their own height of 30, and with expansion off the spare height is not
    // spread between them. Each step down the column is then 30 + 10 = 40.
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    column->spacing = 10;
    auto children = Children(root, 5);
    EXPECT_NEAR(TopLeftInParent(children[4]).y, 160.0f, 1e-3f);

    // Takes three children out in three different ways. Children 3 and 4 should then close up to 0
    // and 40.
    Object::Destroy(children[0]->GetGameObject());
    children[1]->GetGameObject()->SetActive(false);
    children[2]->GetGameObject()->AddComponent<LayoutElement>()->ignoreLayout = true;
    column->SetLayoutDirty();
    EXPECT_TRUE(children[0]) << "still alive until the end of the frame";
    EXPECT_NEAR(TopLeftInParent(children[3]).y, 0.0f, 1e-3f);
    EXPECT_NEAR(TopLeftInParent(children[4]).y, 40.0f, 1e-3f);
}

// Arranged places are kept: a group must arrange again, before the next read, when what it depends on changes.
TEST_F(UiLayoutGroupTest, AGroupArrangesAgainWhenItsRectangleOrItsChildrenChange)
{
    auto root = MakeRect("Column", MakeCanvas()->GetTransform(), {100, 400});
    auto column = root->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->childControlHeight = false;
    column->childForceExpandHeight = false;
    column->childAlignment = TextAnchor::MiddleCenter;
    auto children = Children(root, 2);
    // Two children of 30 fill 60 of 400; half of the remaining 340 lies above the first.
    EXPECT_NEAR(TopLeftInParent(children[0]).y, 170.0f, 1e-3f);

    root->SetSizeDelta({100, 200});
    EXPECT_NEAR(TopLeftInParent(children[0]).y, 70.0f, 1e-3f) << "its own rectangle shrank";

    children[1]->SetSizeDelta({30, 70});
    // The content is now 30 + 70 = 100 in a height of 200, which leaves 50 above it.
    EXPECT_NEAR(TopLeftInParent(children[0]).y, 50.0f, 1e-3f) << "a child grew";

    children[1]->SetAsFirstSibling();
    // Child 1 now leads with its height of 70, so child 0 starts at 50 + 70 = 120.
    EXPECT_NEAR(TopLeftInParent(children[1]).y, 50.0f, 1e-3f) << "the children swapped places";
    EXPECT_NEAR(TopLeftInParent(children[0]).y, 120.0f, 1e-3f);

    children[1]->GetGameObject()->SetActive(false);
    // Only child 0, 30 high, is left to centre: (200 - 30) / 2 = 85.
    EXPECT_NEAR(TopLeftInParent(children[0]).y, 85.0f, 1e-3f) << "a child was hidden";
    children[1]->GetGameObject()->SetActive(true);
    EXPECT_NEAR(TopLeftInParent(children[0]).y, 120.0f, 1e-3f) << "and shown again";

    auto added = MakeRect("Added", root, {30, 40});
    // Heights 70, 30 and 40 add up to 140, leaving 30 above. The order is child 1, child 0, added,
    // so the last starts at 30 + 70 + 30 = 130.
    EXPECT_NEAR(TopLeftInParent(children[1]).y, 30.0f, 1e-3f) << "a child joined";
    EXPECT_NEAR(TopLeftInParent(added).y, 130.0f, 1e-3f);

    column->spacing = 10;
    EXPECT_NEAR(TopLeftInParent(added).y, 130.0f, 1e-3f) << "a setting takes effect from the next frame";
    // With two gaps of 10 the content is 160 and starts at 20, which puts the last child at 20 +
    // 70 + 10 + 30 + 10 = 140.
    LayoutGroup::MarkAllDirty();
    EXPECT_NEAR(TopLeftInParent(added).y, 140.0f, 1e-3f);
}

TEST_F(UiLayoutGroupTest, VerticalGroupStacksPreferredHeightsAndFitsItsContent)
{
    auto content = MakeRect("Content", MakeCanvas()->GetTransform(), {600, 10});
    auto column = content->GetGameObject()->AddComponent<VerticalLayoutGroup>();
    column->padding.top = 10;
    column->spacing = 4;
    column->childForceExpandHeight = false;
    // The fitter takes its height from the column on the same object, so the starting height of 10
    // has to grow to 10 + 216 + 8 = 234.
    content->GetGameObject()->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    auto rows = Children(content, 3);
    for (const auto& row : rows) {
        row->GetGameObject()->AddComponent<LayoutElement>()->preferredHeight = 72;
    }
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Padding of 10 comes first, then each row takes 72 plus a gap of 4. Rows start at 10, 86
        // and 162.
        EXPECT_NEAR(TopLeftInParent(rows[static_cast<std::size_t>(i)]).y, 10.0f + 76.0f * static_cast<float>(i), 1e-3f);
        EXPECT_NEAR(rows[static_cast<std::size_t>(i)]->GetRect().width, 600.0f, 1e-3f);
        EXPECT_NEAR(rows[static_cast<std::size_t>(i)]->GetRect().height, 72.0f, 1e-3f);
    }
    EXPECT_NEAR(content->GetRect().height, 10.0f + 3 * 72.0f + 2 * 4.0f, 1e-3f);
}

TEST_F(UiLayoutGroupTest, HorizontalGroupSharesSpareRoomByFlexibleWidth)
{
    auto root = MakeRect("Row", MakeCanvas()->GetTransform(), {300, 50});
    auto row = root->GetGameObject()->AddComponent<HorizontalLayoutGroup>();
    // With forced expansion off, only children with a flexible width share the spare room. The
    // preferred widths use 150 of 300, and the other 150 goes to the stretchy child: 50 + 150 =
    // 200.
    row->childForceExpandWidth = false;
    auto children = Children(root, 2);
    auto fixed = children[0]->GetGameObject()->AddComponent<LayoutElement>();
    fixed->preferredWidth = 100;
    auto stretchy = children[1]->GetGameObject()->AddComponent<LayoutElement>();
    stretchy->preferredWidth = 50;
    stretchy->flexibleWidth = 1;
    EXPECT_NEAR(children[0]->GetRect().width, 100.0f, 1e-3f);
    EXPECT_NEAR(children[1]->GetRect().width, 200.0f, 1e-3f);
    EXPECT_NEAR(TopLeftInParent(children[1]).x, 100.0f, 1e-3f);
    // The children were made 30 high; the row gives them its full height.
    EXPECT_NEAR(children[1]->GetRect().height, 50.0f, 1e-3f);
}

TEST_F(UiLayoutGroupTest, CentredGridOfFewerChildrenSitsInTheMiddle)
{
    auto root = MakeRect("Grid", MakeCanvas()->GetTransform(), {300, 300});
    auto grid = root->GetGameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    // The centring must count only occupied cells. Three columns would fit in 300, and if the
    // empty ones counted too, the child would sit left of the middle.
    grid->childAlignment = TextAnchor::MiddleCenter;
    auto children = Children(root, 1);
    EXPECT_NEAR(children[0]->LocalPosition().x, 0.0f, 1e-3f);
    EXPECT_NEAR(children[0]->LocalPosition().y, 0.0f, 1e-3f);
}

} // namespace
