/*
 * Plays whole runs through the same operations a player's input leads to, once on a manager built
 * by the test with the shipped data and once in the "Play" scene. The loop spins when the tray is
 * empty and otherwise places the first piece that fits, until the run ends. The scene test quits
 * and resets the engine between two loads, so what the second run knows of the first comes from
 * the saved values.
 */
#include "Support/GameManagerFixture.h"

#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Objects/SceneManager.h"
#include "Gameplay/GameDataAsset.h"

namespace GameplayTest {
namespace {

using Kelvaro::Gameplay::GameManager;

class GameManagerWholeGame : public GameManagerFixture {
protected:
    // Places the first tray piece that fits at its first free origin; false when none fits.
    static bool PlaceFirstFit(GameManager& gm)
    {
        Kelvaro::Core::GameState& state = *gm.State();
        for (int slot = 0; slot < 3; ++slot) {
            if (!state.Pieces[slot]) {
                continue;
            }
            for (int y = 0; y < gm.Grid()->Size; ++y) {
                for (int x = 0; x < gm.Grid()->Size; ++x) {
                    if (gm.Grid()->CanPlace(state.Pieces[slot], x, y)) {
                        // TryPlaceAt takes no slot, so the tap has to choose the piece first.
                        gm.OnReelTap(slot);
                        gm.TryPlaceAt(x, y);
                        return true;
                    }
                }
            }
        }
        return false;
    }

    // Spins and places by the game manager's own operations until the run ends; returns the moves made.
    static int PlayUntilGameOver(GameManager& gm)
    {
        int moves = 0;
        // The cap ends a run that would go on without end; the caller then sees GameOver still
        // false and fails instead of hanging.
        while (!gm.State()->GameOver && moves < 5000) {
            if (gm.State()->TrayEmpty()) {
                gm.DoSpin();
            } else if (!PlaceFirstFit(gm)) {
                // Nothing fits although the run isn't marked as over. Stopping here leaves that
                // mismatch for the caller's GameOver check.
                break;
            }
            ++moves;
        }
        return moves;
    }
};

TEST_F(GameManagerWholeGame, SeededRunWithTheShippedDataPlaysToGameOverAndRestarts)
{
    Engine::Ref<GameManager> gm = AddWoken<GameManager>("GameManager", [](GameManager& manager) {
        manager.gameData = Kelvaro::Gameplay::GameDataAsset::Load();
        // A fixed seed deals the same pieces each time, so a failure can be played again.
        manager.randomSeed = 3;
    });
    Frames(1);
    ASSERT_TRUE(gm->State());

    const int moves = PlayUntilGameOver(*gm);
    EXPECT_TRUE(gm->State()->GameOver) << "after " << moves << " moves";
    EXPECT_GT(gm->State()->Score, 0);
    // The first run's score must already be stored by the end of the run, with no explicit save.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_high_score"), gm->State()->Score);

    gm->RestartGame();
    EXPECT_FALSE(gm->State()->GameOver);
    EXPECT_EQ(gm->State()->Score, 0);
    EXPECT_GT(PlayUntilGameOver(*gm), 0);
    // The streamed part is evaluated when the check fails, so front() isn't reached on an empty
    // list.
    EXPECT_TRUE(ErrorLines().empty()) << ErrorLines().front();
}

// The "Play" scene, its spin and payout, and the balances kept through a quit and a fresh start.
TEST_F(GameManagerWholeGame, PlaySceneSpinsAndKeepsBalancesAcrossARestart)
{
    Engine::SceneManager::LoadSceneNow("Play");
    Frames(1);
    Engine::Ref<GameManager> gm = GameManager::Instance();
    ASSERT_TRUE(gm && gm->State());
    gm->DoSpin();
    // About 3.3 s at 60 frames a second, time for the spin and its payout to end.
    Frames(200);
    ASSERT_FALSE(gm->Busy());
    ASSERT_FALSE(gm->State()->TrayEmpty());
    // Read after the payout, as this is the balance that has to come back.
    const int coins = gm->State()->Coins;
    EXPECT_EQ(gm->State()->Energy, 29);
    // Quit comes before Reset, so the balances are stored while the manager still exists.
    Engine::Runtime::Quit();
    Engine::Runtime::Reset();

    Engine::SceneManager::LoadSceneNow("Play");
    Frames(1);
    ASSERT_TRUE(GameManager::Instance());
    EXPECT_EQ(GameManager::Instance()->State()->Coins, coins);
    EXPECT_EQ(GameManager::Instance()->State()->Energy, 30) << "energy is not kept: each play scene starts full";
    EXPECT_TRUE(ErrorLines().empty());
}

} // namespace
} // namespace GameplayTest
