/*
 * Checks how a reel turns a shape into squares: their size and place, the marks and scale of each
 * display state, the pop-in, and the landing animation. The fixtures build the play board and then
 * drive a reel directly, or deal through the game manager when the rack's shared size matters.
 * Animations advance only as the tests run frames, so a test that expects the resting scale first
 * lets the opening pop-in finish. Landing routines are started on the rack and sampled between
 * frames.
 */
#include "PlayBoardLayoutFixture.h"

#include "Engine/Loop/HeadlessClock.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Gameplay/GameDataAsset.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <set>
#include <utility>
#include <vector>

namespace GameplayTest {
namespace {

using namespace Kelvaro;
using Core::Int2;
using Engine::Ref;
using Gameplay::ReelView;

// Cells are listed row by row from (0, 0), so the first block drawn is SC_0_0 and the next one
// along is SC_1_0. The tests that look at the first block or at neighbouring blocks depend on this
// order.
Core::ShapePtr Rectangle(int width, int height)
{
    std::vector<Int2> cells;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            cells.push_back({x, y});
        }
    }
    auto shape = std::make_shared<Core::ShapeDefinition>();
    shape->Id = "rect";
    shape->Cells = cells;
    return shape;
}

// No face paints a square this colour.
constexpr Engine::Color Seen{0.1f, 0.2f, 0.3f, 0.4f};

class ReelViewTest : public PlayBoardLayoutFixture {
protected:
    void SetUp() override
    {
        PlayBoardLayoutFixture::SetUp();
        BuildScreen();
        reel = Reel(1);
    }
    // The landing test installs clocks with their own step, and the runtime's clock outlives the
    // test object, so a default one is put back before the base fixture is torn down.
    void TearDown() override
    {
        Engine::Runtime::SetClock(std::make_unique<Engine::HeadlessClock>());
        PlayBoardLayoutFixture::TearDown();
    }

    // This hides the base method that takes a reel index, so calls without an argument mean the
    // middle reel, the same one that the reel field holds.
    std::vector<Ref<Engine::Transform>> FaceBlocks() const { return PlayBoardLayoutFixture::FaceBlocks(1); }
    float Scale() const { return reel->GetTransform()->LocalScale().x; }

    Ref<ReelView> reel;
};

TEST_F(ReelViewTest, FaceCellsShrinkToFitTheReelBox)
{
    struct FitCase {
        int width;
        int height;
        float cellSize;
    };
    // The sizes match a box 232 wide and 162 high, with gaps of 3 and a cap of 45. Five across
    // gives (232 - 4 * 3) / 5 = 44, and five down gives (162 - 4 * 3) / 5 = 30. The tighter
    // direction wins, so 5 x 5 is 30 as well. Four across would allow 55.75 and is held to 45.
    const FitCase cases[] = {
        {1, 1, 45.0f},    {2, 2, 45.0f},  {2, 1, 45.0f}, {3, 2, 45.0f},  {3, 3, 45.0f},
        {1, 3, 45.0f},    {4, 1, 45.0f},  {1, 4, 38.25f}, {4, 4, 38.25f}, {5, 1, 44.0f},
        {1, 5, 30.0f},    {5, 5, 30.0f},  {6, 1, 36.1667f},
    };
    for (const FitCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_NEAR(ReelView::FaceCellSize(Rectangle(c.width, c.height)), c.cellSize, 1e-3f);
    }
    EXPECT_FLOAT_EQ(ReelView::FaceCellSize(nullptr), 45.0f);
}

// The reels on the shipped game data.
class ReelFaceSizeTest : public PlayBoardLayoutFixture {
protected:
    void SetUp() override
    {
        PlayBoardLayoutFixture::SetUp();
        BuildScreen(Gameplay::GameDataAsset::Load());
    }

    // The corners on screen of the reel's window, the well its face is drawn in.
    std::array<Engine::Vector3, 4> WindowCorners(int reel) const
    {
        const Ref<Engine::Transform> window = Reel(reel)->GetTransform()->Find("Window");
        return Engine::RefCast<Engine::RectTransform>(window)->GetWorldCorners();
    }
};

TEST_F(ReelFaceSizeTest, EveryReelDrawsItsSquaresAtOneSize)
{
    // The long bar has to need smaller squares than the dot does alone; otherwise the dot's reel
    // would match this size even if each reel sized its own face.
    const float bar5 = ReelView::FaceCellSize(gm->Data()->GetShape("bar5_v"));
    ASSERT_LT(bar5, ReelView::FaceCellSize(gm->Data()->GetShape("dot")));
    const char* shapes[] = {"dot", "square3", "bar5_v"};
    for (int reel = 0; reel < 3; ++reel) {
        Deal(reel, shapes[reel]);
    }
    Frames(1);
    for (int reel = 0; reel < 3; ++reel) {
        SCOPED_TRACE(shapes[reel]);
        const std::vector<Ref<Engine::Transform>> blocks = FaceBlocks(reel);
        ASSERT_FALSE(blocks.empty());
        for (const Ref<Engine::Transform>& block : blocks) {
            EXPECT_NEAR(Engine::RefCast<Engine::RectTransform>(block)->SizeDelta().x, bar5, 1e-4f);
        }
    }
}

// Every shape of the game, the five-bars and the 3 x 3 block among them, lies inside its reel's window
// with a margin once its pop-in has settled, at a size well above the small faces the reels once drew.
TEST_F(ReelFaceSizeTest, EveryShapeOfTheGameFitsInsideItsReelWindowWithAMargin)
{
    // World corners are in screen points, so the margin of 8 canvas units is scaled to match.
    const float margin = 8.0f * canvas->ScaleFactor();
    EXPECT_GE(ReelView::RackCellSize(nullptr), 28.0f);
    for (const Core::ShapePtr& shape : gm->Data()->Shapes) {
        SCOPED_TRACE(shape->Id);
        Deal(1, shape->Id);
        // The pop-in scales the whole reel, window included. Measured too early, the shrunken gaps
        // would be held against a full-size margin.
        Frames(30);
        const std::array<Engine::Vector3, 4> window = WindowCorners(1);
        for (const Ref<Engine::Transform>& block : FaceBlocks(1)) {
            const std::array<Engine::Vector3, 4> corners = Engine::RefCast<Engine::RectTransform>(block)->GetWorldCorners();
            // Corner 0 is the lower left and corner 2 the upper right, so these two are enough to
            // bound the block on all four sides.
            EXPECT_GE(corners[0].x, window[0].x + margin);
            EXPECT_GE(corners[0].y, window[0].y + margin);
            EXPECT_LE(corners[2].x, window[2].x - margin);
            EXPECT_LE(corners[2].y, window[2].y - margin);
        }
    }
}

TEST_F(ReelViewTest, FaceIsDrawnCentredInTheContainerWithThreeUnitGaps)
{
    reel->SetFace(Rectangle(6, 1));
    Frames(1);

    std::vector<Ref<Engine::Transform>> blocks = FaceBlocks();
    ASSERT_EQ(blocks.size(), 6u);
    Ref<Engine::RectTransform> first = Engine::RefCast<Engine::RectTransform>(blocks[0]);
    Ref<Engine::RectTransform> second = Engine::RefCast<Engine::RectTransform>(blocks[1]);
    EXPECT_EQ(first->GetGameObject()->Name(), "SC_0_0");
    EXPECT_NEAR(first->SizeDelta().x, 36.1667f, 1e-3f);
    EXPECT_NEAR(second->AnchoredPosition().x - first->AnchoredPosition().x, 39.1667f, 1e-3f);
    // Six squares centre on the gap between the third and the fourth, which puts the first one 2.5
    // steps to the left. A step is the square plus its gap, 36.1667 + 3 = 39.1667.
    EXPECT_NEAR(first->AnchoredPosition().x, -2.5f * 39.1667f, 1e-3f);

    reel->SetFace(nullptr);
    Frames(1);
    EXPECT_TRUE(FaceBlocks().empty());
}

TEST_F(ReelViewTest, EachDisplayStateSetsFrameMarksOverlayAndScale)
{
    struct StateCase {
        ReelView::State state;
        Engine::Color border;
        bool check;
        bool lock;
        float scale;
    };
    // The cases run in turn on one reel, so each also shows that the state before it left nothing
    // behind: Placed must undo the 1.04 scale of Selected, and Held must hide the check and
    // overlay of Placed.
    const StateCase cases[] = {
        {ReelView::State::Empty, ReelView::ColorBorderOff, false, false, 1.0f},
        {ReelView::State::Live, ReelView::ColorBorderOff, false, false, 1.0f},
        {ReelView::State::Selected, ReelView::ColorBorderPick, false, false, 1.04f},
        {ReelView::State::Placed, ReelView::ColorBorderOff, true, false, 1.0f},
        {ReelView::State::Held, ReelView::ColorBorderHeld, false, true, 1.0f},
    };
    for (const StateCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.state));
        // Dimming the group first makes the later check of full alpha prove that SetState restores
        // it.
        reel->canvasGroup->alpha = 0.3f;
        reel->SetState(c.state);
        EXPECT_EQ(reel->border->color, c.border);
        EXPECT_EQ(reel->placedCheck->ActiveSelf(), c.check);
        EXPECT_EQ(reel->usedOverlay->ActiveSelf(), c.check);
        EXPECT_EQ(reel->heldLock->ActiveSelf(), c.lock);
        EXPECT_FLOAT_EQ(reel->canvasGroup->alpha, 1.0f);
        EXPECT_FLOAT_EQ(Scale(), c.scale);
    }
}

TEST_F(ReelViewTest, PendingPopInWaitsForAFaceWithAShape)
{
    Frames(30);
    reel->EnablePopInOnce();
    // A face without a shape neither starts the pop-in nor uses up the request, which is still
    // pending for the next SetFace.
    reel->SetFace(nullptr);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    reel->SetFace(Rectangle(2, 2));
    EXPECT_FLOAT_EQ(Scale(), 0.4f);
    Seconds(0.1f);
    EXPECT_GT(Scale(), 0.4f);
    Seconds(0.2f);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);

    // One request covers one face, so this second shape appears at the resting scale.
    reel->SetFace(Rectangle(1, 1));
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ReelViewTest, LandWithoutDurationSetsTheFinalFaceAtOnceWithoutABounce)
{
    Seconds(0.5f);  // the first faces' pop-in
    Rack()->StartRoutine(reel->PlayLandAnimation(Rectangle(3, 1), 0.0f));
    Frames(1);
    EXPECT_EQ(FaceBlocks().size(), 3u);
    EXPECT_FLOAT_EQ(Scale(), 1.0f);
}

TEST_F(ReelViewTest, LandShowsAFixedNumberOfRandomFacesWhateverTheFrameRateThenBounces)
{
    for (const double step : {1.0 / 60.0, 1.0 / 240.0}) {
        SCOPED_TRACE(step);
        Engine::Runtime::SetClock(std::make_unique<Engine::HeadlessClock>(step));
        // Clearing the face removes the squares marked in the previous pass, so both frame rates
        // start counting from an empty reel.
        reel->SetFace(nullptr);
        Frames(1);
        int faces = 0;
        bool bounced = false;
        Engine::RoutineHandle land = Rack()->StartRoutine(reel->PlayLandAnimation(Rectangle(3, 1), 0.3f));
        // The block is looked up before the first frame runs, so the routine must have drawn a
        // face by the time StartRoutine returns. Each face shown must also have a square at (0,
        // 0).
        while (land.IsRunning()) {
            // Every face dresses its squares afresh, so a mark left on the first square counts the faces.
            Ref<Engine::Image> first = reel->shapeContainer->Find("SC_0_0")->GetGameObject()->GetComponent<Engine::Image>();
            if (first->color != Seen) {
                first->color = Seen;
                ++faces;
            }
            bounced = bounced || Scale() > 1.05f;
            Frames(1);
        }
        // Four random dots, then the final bar.
        EXPECT_EQ(faces, 5);
        EXPECT_EQ(FaceBlocks().size(), 3u);
        EXPECT_TRUE(bounced);
        EXPECT_FLOAT_EQ(Scale(), 1.0f);
    }
}

// A pool whose one weighted normal shape is the six-square rectangle, beside a far heavier power shape.
class ReelAnimationFacesTest : public PlayBoardLayoutFixture {
protected:
    void SetUp() override
    {
        PlayBoardLayoutFixture::SetUp();
        std::shared_ptr<Core::GameData> data = MakeData();
        // The weights are changed before the screen is built on this data. At 1000 against 1, bomb
        // would beat rect32 in nearly every draw if power shapes were let in, so a single landing
        // is enough to show it.
        for (const auto& [id, weight] : {std::pair{"dot", 0}, std::pair{"rect32", 1}, std::pair{"bomb", 1000}}) {
            std::const_pointer_cast<Core::ShapeDefinition>(data->GetShape(id))->Weight = weight;
        }
        BuildScreen(data);
    }
};

TEST_F(ReelAnimationFacesTest, TheTurningReelShowsNormalShapesOnly)
{
    Seconds(0.5f);
    std::set<std::size_t> squaresShown;
    Engine::RoutineHandle land = Rack()->StartRoutine(Reel(1)->PlayLandAnimation(Rectangle(3, 1), 0.3f));
    while (land.IsRunning()) {
        // Squares on their way out are not counted, so a change of face does not show up as 6 + 3
        // = 9. Sampling stops with the routine, so the final bar has to be on the reel while the
        // routine is still running.
        squaresShown.insert(FaceBlocks(1).size());
        Frames(1);
    }
    EXPECT_EQ(squaresShown, (std::set<std::size_t>{6, 3})) << "the rectangle, never the one-square power shape, then the bar";
}

} // namespace
} // namespace GameplayTest
