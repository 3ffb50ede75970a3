#include "PlayBoardLayoutFixture.h"

#include "Engine/Events/PointerDriver.h"
#include "Engine/Loop/HeadlessClock.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Time.h"

#include <gtest/gtest.h>

#include <memory>

namespace GameplayTest {
namespace {

using namespace Kelvaro;
using Engine::Ref;
using Gameplay::ReelView;

class ReelRackControllerTest : public PlayBoardLayoutFixture {
protected:
    void SetUp() override
    {
        PlayBoardLayoutFixture::SetUp();
        BuildScreen();
    }
    void TearDown() override
    {
        Engine::Runtime::SetClock(std::make_unique<Engine::HeadlessClock>());
        PlayBoardLayoutFixture::TearDown();
    }

    // Scaled seconds from the start of a spin animation to its end, on a fine clock.
    double SpinSeconds()
    {
        Engine::Runtime::SetClock(std::make_unique<Engine::HeadlessClock>(0.0005));
        const double start = Engine::Time::ScaledTimeAsDouble();
        Engine::RoutineHandle spin = Rack()->StartRoutine(Rack()->PlaySpinAnimation({"dot", "bar3", "dot"}, {}));
        while (spin.IsRunning()) {
            Frames(1);
        }
        return Engine::Time::ScaledTimeAsDouble() - start;
    }
};

TEST_F(ReelRackControllerTest, SpinEndsAfterTheLastStaggerPlusTheTail)
{
    EXPECT_NEAR(SpinSeconds(), 0.70, 0.003);
    Frames(1000);
    EXPECT_EQ(FaceBlocks(1).size(), 3u);
}

TEST_F(ReelRackControllerTest, LongStaggerLeavesNoTailWait)
{
    Rack()->spinStagger = 0.4f;
    EXPECT_NEAR(SpinSeconds(), 1.2, 0.003);
}

TEST_F(ReelRackControllerTest, RackWithTwoReelsStillWaitsTheTail)
{
    Ref<ReelView> third = Reel(2);
    Rack()->reels.resize(2);
    Frames(1);
    const Ref<Engine::Transform> face = third->shapeContainer->GetChild(0);
    // Two stagger waits, then the same tail as with three reels.
    EXPECT_NEAR(SpinSeconds(), 0.62, 0.003);
    EXPECT_TRUE(face);
    EXPECT_EQ(third->shapeContainer->GetChild(0), face);
}

TEST_F(ReelRackControllerTest, SyncShowsTheTrayAndTheSelectionOnTheReels)
{
    Deal(0, "bar3");
    Deal(1, "dot");
    gm->State()->Pieces[2] = nullptr;
    gm->State()->ReelFaces[2] = "rect32";
    gm->RenderAll();
    Seconds(0.5f);

    Engine::PointerDriver finger(1);
    finger.Tap(ScreenPointOfReel(1));

    EXPECT_EQ(Reel(0)->CurrentState(), ReelView::State::Live);
    EXPECT_EQ(Reel(1)->CurrentState(), ReelView::State::Selected);
    EXPECT_FLOAT_EQ(Reel(1)->GetTransform()->LocalScale().x, 1.04f);
    EXPECT_EQ(Reel(1)->border->color, ReelView::ColorBorderPick);
    // A placed slot keeps the face it last landed on.
    EXPECT_EQ(Reel(2)->CurrentState(), ReelView::State::Placed);
    Frames(1);
    EXPECT_EQ(FaceBlocks(2).size(), 6u);
}

// A new face pops in from 0.4 through the rack's sync, which sets the state after the face and may run
// more than once in the frame.
TEST_F(ReelRackControllerTest, ANewFacePopsInThroughTheSync)
{
    Seconds(0.5f);
    Deal(0, "bar3");
    gm->RenderAll();
    const auto scale = [this] { return Reel(0)->GetTransform()->LocalScale().x; };
    Frames(1);
    EXPECT_GT(scale(), 0.4f);
    EXPECT_LT(scale(), 0.8f) << "the pop-in grows from 0.4, not from the resting scale";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(scale(), 1.0f);
    EXPECT_FLOAT_EQ(Reel(1)->GetTransform()->LocalScale().x, 1.0f) << "an unchanged face does not pop in";
}

TEST_F(ReelRackControllerTest, EmptySlotWithNoFaceShowsPlacedAndEmpty)
{
    gm->State()->Pieces[0] = nullptr;
    gm->State()->ReelFaces[0] = "";
    gm->RenderAll();
    Frames(1);
    EXPECT_EQ(Reel(0)->CurrentState(), ReelView::State::Placed);
    EXPECT_TRUE(FaceBlocks(0).empty());
}

} // namespace
} // namespace GameplayTest
