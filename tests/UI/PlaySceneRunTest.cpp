/*
 * Runs the Play scene through the ends of a level and of a run: the level-up modal, game over with
 * a restart, and game over with a revive. The fixture loads the scene at a fixed screen size and
 * seed and keeps the manager and its state. Tests write a state that ends the level or run, call
 * the manager's check and let frames pass. They then use the modal's button, by a direct press or
 * by a finger tap at its place on the screen, and compare state, board and modal.
 */
#include "Support/GameManagerFixture.h"

#include "Core/GameState.h"
#include "Core/Grid.h"
#include "Core/Piece.h"
#include "Engine/Base/Random.h"
#include "Engine/Events/PointerDriver.h"
#include "Engine/Loop/Screen.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Gameplay/GameManager.h"
#include "Scenes/Play/PlayScene.h"
#include "Support/AdsScript.h"
#include "UI/Hud/GameOverModal.h"
#include "UI/Hud/HudController.h"
#include "UI/Hud/LevelUpModal.h"
#include "UI/Text/SpriteNumber.h"

#include <gtest/gtest.h>

namespace UiTest {
namespace {

using Kelvaro::Gameplay::GameManager;

// A run of the "Play" scene through its HUD: the level-up modal and its continue, game over and PLAY AGAIN.
class PlaySceneRunTest : public GameplayTest::GameManagerFixture {
protected:
    void SetUp() override
    {
        GameManagerFixture::SetUp();
        // Set before the scene loads, so the layout that tap positions are taken from is built for
        // this size.
        Engine::Screen::SetSize(1080, 1920);
        Engine::Random::InitState(5);
        Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::PlayScene::Name);
        Frames(2);
        gm = GameManager::Instance();
        // A fatal failure here ends the set-up before the manager is used, and GoogleTest then
        // skips the test's body.
        ASSERT_TRUE(gm);
        state = gm->State().get();
    }
    void FillBoard()
    {
        Kelvaro::Core::Cell cell;
        // One shape's id marks the cell as filled; the same cell goes to every position, so no
        // piece finds room.
        cell.ShapeId = gm->Data()->Shapes.front()->Id;
        for (int y = 0; y < gm->Grid()->Size; ++y) {
            for (int x = 0; x < gm->Grid()->Size; ++x) {
                gm->Grid()->PlaceSingle(x, y, cell);
            }
        }
    }

    // A full board with a piece in the tray: the run is over, and the panel's first half second, in
    // which it ignores taps, has passed.
    void EndTheRun()
    {
        FillBoard();
        state->Pieces[0] = Kelvaro::Core::Piece::From(gm->Data()->Shapes.front());
        gm->CheckGameOver();
        Frames(PastTheTapGuard);
    }

    static Engine::Vector2 ScreenPointOf(const Engine::Ref<Engine::Button>& button)
    {
        const auto corners = Engine::RefCast<Engine::RectTransform>(button->GetTransform())->GetWorldCorners();
        // The midpoint of two opposite corners: (100, 200) and (300, 260) give (200, 230).
        return ((corners[0] + corners[2]) * 0.5f).XY();
    }

    // At sixty frames a second this is just over half a second.
    static constexpr int PastTheTapGuard = 31;

    Engine::Ref<GameManager> gm;
    // Borrowed from the manager, not owned. Tests read it again after a restart or revive, so the
    // manager must keep the same state object throughout.
    Kelvaro::Core::GameState* state = nullptr;
};

TEST_F(PlaySceneRunTest, LevelUpShowsTheModalAndContinueAdvances)
{
    const int level = state->CurrentLevel;
    // Reaching the goal exactly is enough to complete the level.
    state->LevelProg = gm->Data()->GetLevel(level)->GoalValue;
    gm->CheckLevelComplete();
    Frames(1);

    Engine::Ref<Kelvaro::UI::LevelUpModal> modal = gm->views.levelUpModal;
    EXPECT_FLOAT_EQ(modal->group->alpha, 1.0f);
    EXPECT_EQ(modal->titleText->text, "LEVEL " + std::to_string(level) + " COMPLETE!");

    modal->continueButton->Press();
    Frames(1);
    EXPECT_FLOAT_EQ(modal->group->alpha, 0.0f);
    EXPECT_EQ(state->CurrentLevel, level + 1);
    EXPECT_EQ(gm->views.hud->levelText->text, "LVL " + std::to_string(level + 1));
}

TEST_F(PlaySceneRunTest, GameOverShowsTheModalAndPlayAgainRestartsOnce)
{
    state->Score = 4321;
    FillBoard();
    state->Pieces[0] = Kelvaro::Core::Piece::From(gm->Data()->Shapes.front());
    gm->CheckGameOver();
    // The modal is visible after one frame but does not take taps yet, which is why more frames
    // pass before the button is pressed.
    Frames(1);
    ASSERT_TRUE(state->GameOver);

    Engine::Ref<Kelvaro::UI::GameOverModal> modal = gm->views.gameOverModal;
    EXPECT_FLOAT_EQ(modal->group->alpha, 1.0f);
    EXPECT_EQ(modal->scoreText->text, "4,321");
    // A search from the back limited to position 0 can match just at the start, so this checks the
    // prefix and leaves the number open.
    EXPECT_EQ(modal->highScoreText->text.rfind("BEST  ", 0), 0u);
    EXPECT_FALSE(modal->reviveAdButton->GetGameObject()->ActiveSelf());

    Frames(PastTheTapGuard);
    modal->restartButton->Press();
    Frames(1);
    EXPECT_FLOAT_EQ(modal->group->alpha, 0.0f);
    EXPECT_FALSE(state->GameOver);
    EXPECT_EQ(state->Score, 0);
    // The state's score is zero at once, while the displayed number is given time to count down to
    // it.
    Frames(60);
    EXPECT_EQ(gm->views.hud->scoreNumber->Value(), 0);
}

// The revive button tapped as a player taps it: the watched video brings the run back once, with the
// bottom rows cleared. A call of the revive while the run is live, or with no revive left, does nothing.
TEST_F(PlaySceneRunTest, TheGameOverReviveButtonRevivesTheRunOnceAfterAWatchedVideo)
{
    EngineTest::AdsScript::Configure();
    EngineTest::AdsScript::StartManager();
    // The run is still live, so this call must change nothing and must not use up the one revive.
    gm->ReviveAfterWatchedVideo();
    ASSERT_FALSE(state->GameOver);

    EndTheRun();
    Engine::Ref<Kelvaro::UI::GameOverModal> modal = gm->views.gameOverModal;
    ASSERT_TRUE(state->GameOver);
    ASSERT_TRUE(modal->reviveAdButton->GetGameObject()->ActiveSelf()) << "the live revive above spent none";
    Engine::PointerDriver finger(1);
    finger.Tap(ScreenPointOf(modal->reviveAdButton));
    EngineTest::AdsScript::Settle();
    EngineTest::AdsScript::WatchToTheEnd();

    EXPECT_FALSE(state->GameOver);
    EXPECT_FLOAT_EQ(modal->group->alpha, 0.0f);
    const int size = gm->Grid()->Size;
    // The bottom rows have the highest y. With a board of 8 and 3 rows cleared, y would run from 5
    // to 7.
    for (int y = size - GameManager::ReviveRowsCleared; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            EXPECT_TRUE(gm->Grid()->IsEmpty(x, y)) << x << ", " << y;
        }
    }

    EndTheRun();
    ASSERT_TRUE(state->GameOver);
    EXPECT_FALSE(modal->reviveAdButton->GetGameObject()->ActiveSelf()) << "one revive a run";
    gm->ReviveAfterWatchedVideo();
    EXPECT_TRUE(state->GameOver);
    // A cell of the bottom row is still filled, so the refused revive cleared nothing.
    EXPECT_FALSE(gm->Grid()->IsEmpty(0, size - 1));
}

} // namespace
} // namespace UiTest
