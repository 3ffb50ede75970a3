/*
 * Checks how a run ends and what can follow it: the game-over test, the stored high score, revives
 * by coins or by video, restarts, and callbacks that outlive the game manager. Many of the tests
 * fill the 8 by 8 board, put chosen pieces in the tray and call CheckGameOver directly, then read
 * the result from the state, the saved preferences or the log. They work through the fixture's
 * manager and a raw pointer to its state, so a test that spawns another manager has to fetch both
 * again. RestartGame empties the board, zeroes the score and deals a tray, so a case sets up its
 * own values after that call.
 */
#include "Support/SpawnedGameManagerFixture.h"

#include "Core/JackpotState.h"
#include "Effects/Feedback/BoardEffects.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Support/AdsScript.h"
#include "Support/TempDirectory.h"
#include "Effects/Ads/AdManager.h"
#include "Gameplay/ReelRackController.h"
#include "UI/Hud/LevelUpModal.h"

#include <filesystem>

namespace GameplayTest {
namespace {

using Kelvaro::Gameplay::GameManager;

class GameManagerGameOver : public SpawnedGameManagerFixture {
protected:
    // Fills each square but one. The pair (-1, -1) matches no square, so it gives a completely
    // full board. Full rows made this way stay where they are, because lines are cleared by a
    // placement and not by filling cells.
    void FillBoardExcept(int freeX, int freeY)
    {
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (x != freeX || y != freeY) {
                    FillCell(*gm, x, y);
                }
            }
        }
    }
};

// Takes one board, free only at (7, 7), through three trays: empty, bar3 with dot, and bar3 alone.
// One piece that fits is enough to keep the run going.
TEST_F(GameManagerGameOver, GameOverExactlyWhenNoTrayPieceFits)
{
    FillBoardExcept(7, 7);
    gm->CheckGameOver();
    EXPECT_FALSE(state->GameOver) << "an empty tray never ends the run";

    Select(*gm, "bar3", 0);
    Select(*gm, "dot", 2);
    gm->CheckGameOver();
    EXPECT_FALSE(state->GameOver) << "the one-square piece fits the last square";

    // With the dot gone the tray holds just bar3, which cannot fit in a single free square. The
    // two empty slots must not count as pieces that could still be placed.
    state->Pieces[2] = nullptr;
    gm->CheckGameOver();
    EXPECT_TRUE(state->GameOver);
    EXPECT_TRUE(LogContains("[Kelvaro] GAME OVER · score=0 · high=0"));
}

TEST_F(GameManagerGameOver, HighScoreIsStoredOnlyWhenBeaten)
{
    struct Case {
        int score;
        int best;
        bool written;
    };
    // The cases sit just around the stored best of 500: an equal score leaves it alone, and 501
    // replaces it.
    for (const Case& c : {Case{400, 500, false}, Case{500, 500, false}, Case{501, 501, true}}) {
        Engine::PlayerPrefs::SetInt("kr_high_score", 500);
        Engine::PlayerPrefs::Save();
        gm->RestartGame();
        // The score, the board and the tray are set after the restart, which would otherwise wipe
        // them. The restart also ends the previous case's game over, so the assertion below tests
        // this case's own check.
        state->Score = c.score;
        FillBoardExcept(-1, -1);
        Select(*gm, "dot");
        gm->CheckGameOver();
        ASSERT_TRUE(state->GameOver);
        EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_high_score"), c.best) << c.score;
        EXPECT_TRUE(LogContains("[Kelvaro] GAME OVER · score=" + std::to_string(c.score) +
                                " · high=" + std::to_string(c.best)));
    }
}

TEST_F(GameManagerGameOver, NewHighScoreReachesTheDiskAtOnce)
{
    const EngineTest::TempDirectory temp;
    const std::filesystem::path& folder = temp.Path();
    Engine::PlayerPrefs::Open(folder);
    state->Score = 321;
    FillBoardExcept(-1, -1);
    Select(*gm, "dot");
    gm->CheckGameOver();

    // Switching to the in-memory store and back makes the next read come from the folder, so the
    // test fails if the new best was held in memory and not yet written.
    Engine::PlayerPrefs::OpenInMemory();
    Engine::PlayerPrefs::Open(folder);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_high_score"), 321);
    // The store is shared by static calls, so it is taken off the temporary folder before that
    // folder's object goes out of scope.
    Engine::PlayerPrefs::OpenInMemory();
}

// The reels of a spin turn for a while and keep the manager busy; no tray piece fits the full board.
TEST_F(GameManagerGameOver, NoCheckWhileASpinRuns)
{
    auto rack = Engine::GameObject::Create("ReelRack")->AddComponent<Kelvaro::Gameplay::ReelRackController>();
    gm->views.reelRackController = rack;
    rack->Init(gm);
    FillBoardExcept(-1, -1);
    gm->DoSpin();
    // Without a running spin the check would end the run on this board, so the test first makes
    // sure that the manager really is busy.
    ASSERT_TRUE(gm->Busy());
    Select(*gm, "dot");
    gm->CheckGameOver();
    EXPECT_FALSE(state->GameOver);
}

TEST_F(GameManagerGameOver, NoCheckWhileALevelUpWaits)
{
    auto modal = Engine::GameObject::Create("LevelUpModal")->AddComponent<Kelvaro::UI::LevelUpModal>();
    gm->views.levelUpModal = modal;
    FillBoardExcept(-1, -1);
    // Three is the progress that completes the level, so CheckLevelComplete hands over to the
    // modal and the level-up is still waiting when the game-over check comes.
    state->LevelProg = 3;
    Select(*gm, "dot");
    gm->CheckLevelComplete();
    gm->CheckGameOver();
    EXPECT_FALSE(state->GameOver);
}

TEST_F(GameManagerGameOver, ReviveWithCoinsEmptiesTheBottomThreeRowsOnce)
{
    FillBoardExcept(-1, -1);
    Select(*gm, "bar3");
    gm->CheckGameOver();
    ASSERT_TRUE(state->GameOver);

    // The price is 1000 coins: 999 is one short, and exactly 1000 is enough and leaves a balance
    // of 0.
    state->Coins = 999;
    EXPECT_FALSE(gm->CanReviveWithCoins());
    state->Coins = 1000;
    EXPECT_TRUE(gm->CanReviveWithCoins());
    // The streak and chain values start away from their reset values, so the checks after the
    // revive can see that it cleared them.
    state->WinStreak = 2;
    state->ChainsThisTray = 2;
    state->LastWasChain = true;
    gm->ReviveWithCoins();
    EXPECT_EQ(state->WinStreak, 0);
    EXPECT_EQ(state->ChainsThisTray, 0);
    EXPECT_FALSE(state->LastWasChain);

    EXPECT_EQ(state->Coins, 0);
    // The default of -1 tells a balance saved as 0 from one that was never saved.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_coins", -1), 0) << "the revive's price is saved with it";
    EXPECT_FALSE(state->GameOver);
    for (int y = 0; y < 8; ++y) {
        // Row 0 is the top, so the bottom three rows are 5, 6 and 7. Column 0 stands for its whole
        // row, since the board was full before.
        EXPECT_EQ(gm->Grid()->IsEmpty(0, y), y >= 5) << "row " << y;
    }
    EXPECT_TRUE(state->Pieces[0] && state->Pieces[1] && state->Pieces[2]);
    EXPECT_FALSE(gm->CanRevive());
    EXPECT_FALSE(gm->CanReviveWithAd());
    EXPECT_TRUE(LogContains("[Kelvaro] REVIVED — cleared 3 rows · revives used 1/1"));

    // The balance would cover five more revives, so it is the used-up revive that refuses this
    // one, and nothing is charged.
    state->Coins = 5000;
    gm->ReviveWithCoins();
    EXPECT_EQ(state->Coins, 5000) << "one revive per run";
}

TEST_F(GameManagerGameOver, ReviveWithAdWithoutAnAdManagerRevivesAtOnce)
{
    FillBoardExcept(-1, -1);
    Select(*gm, "bar3");
    gm->CheckGameOver();
    int completed = 0;
    // With no ad manager to show a video, the revive and the callback both happen before this call
    // returns, so they can be checked without running frames.
    gm->ReviveWithAd([&] { ++completed; });
    EXPECT_FALSE(state->GameOver);
    EXPECT_EQ(completed, 1);

    gm->ReviveWithAd([&] { ++completed; });
    EXPECT_EQ(completed, 1) << "with no revive left neither the ad nor the callback runs";
}

// Gives the kept values and the reset values numbers unlike those of a fresh state, so that each
// check after the restart can tell keeping from resetting.
TEST_F(GameManagerGameOver, RestartKeepsBalancesProgressMetersAndMissions)
{
    state->Coins = 4321;
    state->Gems = 12;
    state->LoyaltyTokens = 77;
    state->Bet = 2;
    state->CurrentLevel = 3;
    state->LevelProg = 2;
    state->TotalStars = 5;
    state->Score = 900;
    state->PendingMult = 4;
    state->PendingMultUses = 2;
    state->Energy = 3;
    state->GetJackpot(Kelvaro::Core::JackpotTier::Mini)->Fill = 40;
    state->GetMission("spins")->Current = 7;
    FillCell(*gm, 3, 3);
    // Read before the restart and compared as a difference, because spawning the manager may
    // already have counted runs.
    const int runs = Engine::PlayerPrefs::GetInt("kr_prefill_counter");

    gm->RestartGame();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_prefill_counter"), runs + 1) << "a restart counts a new run";

    EXPECT_EQ(state->Coins, 4321);
    EXPECT_EQ(state->Gems, 12);
    EXPECT_EQ(state->LoyaltyTokens, 77);
    EXPECT_EQ(state->Bet, 2);
    EXPECT_EQ(state->CurrentLevel, 3);
    EXPECT_EQ(state->LevelProg, 2);
    EXPECT_EQ(state->TotalStars, 5);
    EXPECT_EQ(state->GetJackpot(Kelvaro::Core::JackpotTier::Mini)->Fill, 40);
    EXPECT_EQ(state->GetMission("spins")->Current, 7);
    EXPECT_EQ(state->Score, 0);
    EXPECT_EQ(state->Energy, 30);
    EXPECT_EQ(state->PendingMult, 1);
    EXPECT_EQ(state->PendingMultUses, 0);
    EXPECT_TRUE(gm->Grid()->IsEmpty(3, 3));
    EXPECT_TRUE(state->Pieces[0] && state->Pieces[1] && state->Pieces[2]);
    EXPECT_TRUE(LogContains("[Kelvaro] Game restarted — fresh grid, score 0, energy refilled, fresh tray"));
}

// The score of 40 goes to both score quests, while the games quest moves by one, whatever the
// score was.
TEST_F(GameManagerGameOver, GameOverReportsTheRunsScoreAndOneGameToTheDailyQuests)
{
    LaunchQuests();
    state->Score = 40;
    FillBoardExcept(-1, -1);
    Select(*gm, "dot");
    gm->CheckGameOver();
    ASSERT_TRUE(state->GameOver);
    EXPECT_EQ(QuestProgress("SCORE500"), 40);
    EXPECT_EQ(QuestProgress("SCORE2K"), 40);
    EXPECT_EQ(QuestProgress("PLAY3"), 1);
}

// A level-up, a revive and a restart deal their tray at once from the whole pool, by weight: here the
// one shape with a weight is a power shape.
TEST_F(GameManagerGameOver, AFreshTrayDrawsFromTheWholePool)
{
    // The fixture's manager goes first, so that the new one is spawned alone and with the changed
    // weights already in the data.
    Engine::Object::DestroyImmediate(gm->GetGameObject());
    std::const_pointer_cast<Kelvaro::Core::ShapeDefinition>(data->GetShape("dot"))->Weight = 0;
    std::const_pointer_cast<Kelvaro::Core::ShapeDefinition>(data->GetShape("bomb"))->Weight = 1;
    gm = Spawn(data);
    // The old state pointer belonged to the destroyed manager and must not be used again.
    state = gm->State().get();
    struct Case {
        const char* name;
        // The lambdas capture nothing, so each converts to a plain function pointer and takes the
        // manager as its argument.
        void (*deal)(GameManager&);
    };
    const Case cases[] = {
        {"level-up", [](GameManager& manager) { manager.AdvanceLevel(); }},
        {"revive", [](GameManager& manager) {
             manager.State()->Coins = GameManager::ReviveCoinCost;
             manager.ReviveWithCoins();
         }},
        {"restart", [](GameManager& manager) { manager.RestartGame(); }},
    };
    for (const Case& c : cases) {
        // Emptying the slots keeps pieces dealt by the previous case from passing as this case's
        // tray.
        state->Pieces.fill(nullptr);
        c.deal(*gm);
        for (int slot = 0; slot < 3; ++slot) {
            ASSERT_TRUE(state->Pieces[slot]) << c.name << " slot " << slot;
            EXPECT_EQ(state->Pieces[slot]->ShapeId, "bomb") << c.name;
            EXPECT_EQ(state->ReelFaces[slot], "bomb") << c.name;
        }
    }
}

TEST_F(GameManagerGameOver, RestartCalmsTheBoardsDangerLevel)
{
    auto effects = Engine::GameObject::Create("BoardEffects")->AddComponent<Kelvaro::Effects::BoardEffects>();
    // The gap moves along the diagonal, so each of the four rows holds seven cells and none is
    // complete. That makes 28 cells, and the dot placed at (7, 7) brings it to 29 of 64.
    for (int y = 0; y < 4; ++y) {
        FillRow(*gm, y, y);
    }
    Select(*gm, "dot");
    gm->TryPlaceAt(7, 7);
    ASSERT_FLOAT_EQ(effects->DangerLevel(), 29.0f / 64.0f);
    gm->RestartGame();
    EXPECT_FLOAT_EQ(effects->DangerLevel(), 0.0f);
}

// The level-up modal keeps its continue callback past the play scene; once the game manager is
// gone the callback finds it gone and does nothing.
TEST_F(GameManagerGameOver, CallbacksKeptPastTheSceneFindTheManagerGone)
{
    auto modal = Engine::GameObject::Create("LevelUpModal")->AddComponent<Kelvaro::UI::LevelUpModal>();
    Engine::Object::DontDestroyOnLoad(modal->GetGameObject());
    gm->views.levelUpModal = modal;
    state->LevelProg = 3;
    gm->CheckLevelComplete();

    // No scene is loaded here; destroying the manager directly has the same effect for the
    // callback, while the modal lives on.
    Engine::Object::DestroyImmediate(gm->GetGameObject());
    ASSERT_FALSE(GameManager::Instance());

    // The next play scene's manager, on a full board: a continue that reached it would advance its level
    // and deal a fresh tray that ends its run. (A continue that reached the destroyed one is a use after
    // free, which the sanitizer build reports.)
    gm = Spawn(data);
    state = gm->State().get();
    // The level is read and not assumed to be 1, because completing level 1 has already saved it
    // as passed.
    const int level = state->CurrentLevel;
    FillBoardExcept(-1, -1);
    modal->OnContinueClicked();
    EXPECT_EQ(state->CurrentLevel, level);
    EXPECT_FALSE(LogContains("GAME OVER"));
}

TEST_F(GameManagerGameOver, ReviveByVideoRevivesOnlyWhenTheRewardIsEarned)
{
    EngineTest::AdsScript::Configure();
    EngineTest::AdsScript::StartManager();
    FillBoardExcept(-1, -1);
    Select(*gm, "bar3");
    gm->CheckGameOver();
    EXPECT_TRUE(gm->CanReviveWithAd());
    int completed = 0;

    gm->ReviveWithAd([&] { ++completed; });
    EngineTest::AdsScript::CloseEarly();
    EXPECT_TRUE(state->GameOver) << "skipped: nothing is revived";
    // The callback reports that the video is over, not that a reward was earned, so it runs for a
    // skipped one too. The skip also leaves the revive unspent.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(gm->CanRevive());

    EngineTest::AdsScript::Settle();
    gm->ReviveWithAd([&] { ++completed; });
    EngineTest::AdsScript::WatchToTheEnd();
    EXPECT_FALSE(state->GameOver);
    EXPECT_EQ(completed, 2);
}

// The ad manager outlives the play scene and may hold the revive handler past it: a reward that
// arrives then finds the game manager gone and touches nothing.
TEST_F(GameManagerGameOver, RewardArrivingAfterTheSceneEndedTouchesNothing)
{
    EngineTest::AdsScript::Configure();
    auto ads = EngineTest::AdsScript::StartManager();
    Engine::Object::DontDestroyOnLoad(ads->GetGameObject());
    FillBoardExcept(-1, -1);
    Select(*gm, "bar3");
    gm->CheckGameOver();
    int completed = 0;
    gm->ReviveWithAd([&] { ++completed; });

    Engine::Object::DestroyImmediate(gm->GetGameObject());
    EngineTest::AdsScript::WatchToTheEnd();
    // The caller's callback still runs after the manager is gone; just the revive itself is
    // dropped, as the missing log entry shows.
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(LogContains("[Ads] Rewarded reward earned (COMPLETED)"));
    EXPECT_FALSE(LogContains("REVIVED"));
}

} // namespace
} // namespace GameplayTest
