/*
 * Drives spins on a live game manager and reads the outcome from its State() and the log. A spin
 * charges the bet from the energy, deals the tray, counts missions and level progress, then stays
 * busy for as long as a wired payout banner runs; with no banner the tests read the result
 * straight after DoSpin. DoSpin is refused while busy, with pieces left in the tray or after game
 * over, so a test that spins twice clears those states first. Shape weights are edited in the
 * shared game data before the manager is created, which decides what the reels can deal.
 */
#include "Support/GameManagerFixture.h"

#include "Core/ShapeDefinition.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Events/Keyboard.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Gameplay/DeveloperKeys.h"
#include "UI/Hud/LevelUpModal.h"
#include "UI/Hud/PayoutBannerController.h"

#include <algorithm>
#include <array>
#include <string>

namespace GameplayTest {
namespace {

using Kelvaro::Core::PiecePtr;
using Kelvaro::Gameplay::GameManager;
using Kelvaro::UI::PayoutBannerController;

// The banner is kept as a member so that a test can switch it off in the middle of a spin; tests
// that don't need the wait call Spawn instead and get a manager without one.
class GameManagerSpin : public GameManagerFixture {
protected:
    // A game manager with a payout banner wired; every spin deals three "dot", a Mini triple.
    Engine::Ref<GameManager> SpawnWithBanner()
    {
        banner = Engine::GameObject::Create("PayoutBanner")->AddComponent<PayoutBannerController>();
        // With no fade the banner lasts for its one-second hold, which gives the tests a known
        // moment at which the spin stops being busy.
        banner->fadeSeconds = 0.0f;
        banner->holdSeconds = 1.0f;
        Engine::Ref<GameManager> gm = AddWoken<GameManager>("GameManager", [&](GameManager& manager) {
            manager.gameData = MakeData();
            manager.views.payoutBanner = banner;
        });
        Frames(1);
        return gm;
    }

    static int Pieces(const Kelvaro::Core::GameState& state)
    {
        int count = 0;
        for (const PiecePtr& piece : state.Pieces) {
            // An empty slot is a null pointer, so the fixed-size array has to be counted slot by
            // slot.
            count += piece ? 1 : 0;
        }
        return count;
    }

    // The tray one spin deals on a new run from the pool's seed, with or without a power spin bought first.
    static std::array<std::string, 3> TrayOfFirstSpin(const std::shared_ptr<const Kelvaro::Core::GameData>& data, int seed,
                                                      bool boughtPowerSpin)
    {
        // Saved values go first, so nothing stored by an earlier run can reach this one and two
        // runs with the same seed differ by the purchase alone.
        Engine::PlayerPrefs::DeleteAll();
        Engine::Ref<GameManager> gm = AddWoken<GameManager>("GameManager", [&](GameManager& manager) {
            manager.gameData = data;
            manager.randomSeed = seed;
        });
        // Exactly the price of a power spin, given in both kinds of run to keep their starting
        // states equal.
        gm->State()->Coins = 5000;
        if (boughtPowerSpin) {
            gm->BuyPowerSpin();
        }
        gm->DoSpin();
        std::array<std::string, 3> tray;
        for (std::size_t slot = 0; slot < tray.size(); ++slot) {
            // The tray is read with no frame run in between, as the pieces are dealt inside
            // DoSpin. An empty slot becomes an empty string, which keeps the arrays comparable.
            tray[slot] = gm->State()->Pieces[slot] ? gm->State()->Pieces[slot]->ShapeId : "";
        }
        // A manager that wakes beside a live one destroys itself, so this one has to be gone
        // before the next call creates its own.
        Engine::Object::DestroyImmediate(gm->GetGameObject());
        return tray;
    }

    // Null until SpawnWithBanner has run.
    Engine::Ref<PayoutBannerController> banner;
};

TEST_F(GameManagerSpin, SpinChargesEnergyDealsThreePiecesAndWaitsForTheBanner)
{
    Engine::Ref<GameManager> gm = SpawnWithBanner();
    gm->SetBet(3);
    gm->DoSpin();

    const Kelvaro::Core::GameState& state = *gm->State();
    EXPECT_TRUE(gm->Busy());
    // A new run starts with 30 energy, and the bet of 3 leaves 27.
    EXPECT_EQ(state.Energy, 27);
    EXPECT_EQ(state.LevelSpins, 1);
    EXPECT_EQ(Pieces(state), 3);
    EXPECT_EQ(state.ReelFaces[0], "dot");
    EXPECT_EQ(state.GetMission("spins")->Current, 1);

    // 0.9 s falls inside the one-second hold; the further 0.2 s brings the total to 1.1 s, just
    // past it.
    Seconds(0.9f);
    EXPECT_TRUE(gm->Busy()) << "the spin waits while the banner holds";
    Seconds(0.2f);
    EXPECT_FALSE(gm->Busy());
    // The line shows energy=30, the value before the charge, so it is written ahead of any change
    // to the state.
    EXPECT_TRUE(LogContains("[Kelvaro] DoSpin tapped · busy=False · trayEmpty=True · energy=30 · bet=3"));
}

TEST_F(GameManagerSpin, SpinEndsIdleWhenTheBannerRoutineItWaitsOnIsStopped)
{
    Engine::Ref<GameManager> gm = SpawnWithBanner();
    gm->DoSpin();
    Frames(2);
    ASSERT_TRUE(gm->Busy());

    // Switching the object off stops its routine partway through the hold. Only a few frames have
    // passed by then, far less than the hold of one second, so the spin can't have ended by the
    // banner running out.
    banner->GetGameObject()->SetActive(false);
    Frames(2);
    EXPECT_FALSE(gm->Busy());
}

// 2 - 3 would be -1; the charge stops at zero instead.
TEST_F(GameManagerSpin, SpinWithTooLittleEnergyIsStillMadeAndLeavesZero)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    gm->State()->Energy = 2;
    gm->SetBet(3);
    gm->DoSpin();
    EXPECT_EQ(gm->State()->Energy, 0);
}

// Energy and bet at the ends of the int range: the charge is worked out in 64 bits.
TEST_F(GameManagerSpin, EnergyChargeAtTheIntExtremesStaysInRange)
{
    // left is the energy expected after one spin at this bet.
    struct Case {
        int energy;
        int bet;
        int left;
    };
    // The lowest int less 1 would wrap round to a large positive number in 32 bits, yet 0 is
    // expected. It is spelled as a subtraction because 2147483648 doesn't fit an int literal.
    for (const Case& c : {Case{-2147483647 - 1, 1, 0}, Case{2147483647, 2147483647, 0}, Case{2147483647, 1, 2147483646}}) {
        std::shared_ptr<Kelvaro::Core::GameData> data = MakeData();
        // SetBet isn't called here: the single option has to be the bet the run starts with, or
        // the second case would not come down to 0.
        data->BetOptions = {c.bet};
        Engine::Ref<GameManager> gm = Spawn(data);
        gm->State()->Energy = c.energy;
        gm->DoSpin();
        EXPECT_EQ(gm->State()->Energy, c.left) << c.energy << " - " << c.bet;
        // Clears the engine between cases, since a manager left alive would make the next one
        // destroy itself.
        Engine::Runtime::Reset();
    }
}

// Takes the three refusals one at a time, removing the earlier reason before testing the next, so
// that each check can fail for one cause alone.
TEST_F(GameManagerSpin, SpinIsRefusedWhileBusyWithPiecesLeftOrAfterGameOver)
{
    Engine::Ref<GameManager> gm = SpawnWithBanner();
    gm->DoSpin();
    ASSERT_TRUE(gm->Busy());
    gm->DoSpin();
    EXPECT_EQ(gm->State()->LevelSpins, 1) << "refused while busy";
    // Long enough to outlast the one-second banner; the dealt pieces stay in the tray and become
    // the next reason to refuse.
    Seconds(2.5f);
    ASSERT_FALSE(gm->Busy());

    gm->DoSpin();
    EXPECT_EQ(gm->State()->LevelSpins, 1) << "refused with pieces left";
    // 30 less one bet of 1: neither refused spin was charged.
    EXPECT_EQ(gm->State()->Energy, 29);

    // Empties the tray so that game over is the one reason left.
    gm->State()->Pieces.fill(nullptr);
    gm->State()->GameOver = true;
    gm->DoSpin();
    EXPECT_EQ(gm->State()->LevelSpins, 1) << "refused after game over";
}

TEST_F(GameManagerSpin, BetMustBeOneOfTheOptionsAndNotDuringASpin)
{
    Engine::Ref<GameManager> gm = SpawnWithBanner();
    // 4 is not among the options, so the starting bet of 1 stays.
    gm->SetBet(4);
    EXPECT_EQ(gm->State()->Bet, 1);
    gm->SetBet(2);
    EXPECT_EQ(gm->State()->Bet, 2);
    gm->DoSpin();
    gm->SetBet(3);
    EXPECT_EQ(gm->State()->Bet, 2) << "refused while busy";
    // Lets the spin finish first; otherwise the busy state would refuse the bet whatever game over
    // does.
    Seconds(2.5f);
    gm->State()->GameOver = true;
    gm->SetBet(3);
    EXPECT_EQ(gm->State()->Bet, 3) << "taken after game over";
}

TEST_F(GameManagerSpin, PowerSpinDealsAPowerPieceToOneReel)
{
    auto data = MakeData();
    // The data hands out shapes as pointers to const, so the cast is needed to change a weight. At
    // 1 against 1000 a bomb rarely lands by itself, but it can, which is why the count below is
    // checked as at least one.
    std::const_pointer_cast<Kelvaro::Core::ShapeDefinition>(data->GetShape("bomb"))->Weight = 1;
    std::const_pointer_cast<Kelvaro::Core::ShapeDefinition>(data->GetShape("dot"))->Weight = 1000;
    Engine::Ref<GameManager> gm = Spawn(data);
    gm->State()->Coins = 5000;

    gm->BuyPowerSpin();
    EXPECT_EQ(gm->State()->Coins, 0) << "exactly the price is enough";
    EXPECT_TRUE(gm->State()->NextSpinForcedPower);
    // Refilled so that the pending purchase, and not a lack of coins, is what stops the second
    // one.
    gm->State()->Coins = 5000;
    gm->BuyPowerSpin();
    EXPECT_EQ(gm->State()->Coins, 5000) << "a second purchase before the spin is ignored";

    gm->DoSpin();
    Frames(1);
    int powerPieces = 0;
    for (const PiecePtr& piece : gm->State()->Pieces) {
        powerPieces += piece && piece->IsPower() ? 1 : 0;
    }
    EXPECT_GE(powerPieces, 1);
    EXPECT_FALSE(gm->State()->NextSpinForcedPower);
    // The mission counts dealt pieces, not spins, so it has to match the number found in the tray.
    EXPECT_EQ(gm->State()->GetMission("power")->Current, powerPieces);
}

// Runs from the same seed, one with a power spin bought: a spin that lands a power piece by itself deals
// the very same tray; any other spin gets one power piece on one reel and keeps the other two.
TEST_F(GameManagerSpin, ABoughtPowerSpinLeavesAPowerPieceThatLandedByItself)
{
    auto data = MakeData();
    // With bomb at 1 and dot at 2 a reel shows a bomb one time in three, so a tray has none in
    // about (2/3)^3 = 8/27 of spins. Over 24 seeds both kinds of tray can be expected.
    std::const_pointer_cast<Kelvaro::Core::ShapeDefinition>(data->GetShape("bomb"))->Weight = 1;
    std::const_pointer_cast<Kelvaro::Core::ShapeDefinition>(data->GetShape("dot"))->Weight = 2;
    int landedByThemselves = 0;
    for (int seed = 0; seed < 24; ++seed) {
        SCOPED_TRACE(seed);
        const std::array<std::string, 3> plain = TrayOfFirstSpin(data, seed, false);
        const std::array<std::string, 3> bought = TrayOfFirstSpin(data, seed, true);
        if (std::count(plain.begin(), plain.end(), "bomb") > 0) {
            ++landedByThemselves;
            EXPECT_EQ(bought, plain);
            continue;
        }
        int changed = 0;
        for (std::size_t slot = 0; slot < plain.size(); ++slot) {
            changed += bought[slot] != plain[slot] ? 1 : 0;
        }
        // Exactly one slot may differ. The plain tray holds no bomb on this path, so the single
        // bomb counted next has to be in that slot.
        EXPECT_EQ(changed, 1);
        EXPECT_EQ(std::count(bought.begin(), bought.end(), "bomb"), 1);
    }
    // Both branches must have been taken at least once, or half of the rule would go untested
    // without notice.
    EXPECT_GT(landedByThemselves, 0);
    EXPECT_LT(landedByThemselves, 24);
}

// Each dealt power piece counts toward a Power goal; the goal is met at the end of the spin and the
// level-up waits, so the full board does not end the run first.
TEST_F(GameManagerSpin, PowerPiecesDealtCountTowardAPowerGoalCheckedBeforeGameOver)
{
    auto data = MakeData();
    // With dot at 0 and bomb at 1 all three reels deal a bomb, which brings the progress to the
    // goal of 3 in one spin.
    std::const_pointer_cast<Kelvaro::Core::ShapeDefinition>(data->GetShape("bomb"))->Weight = 1;
    std::const_pointer_cast<Kelvaro::Core::ShapeDefinition>(data->GetShape("dot"))->Weight = 0;
    auto level = std::const_pointer_cast<Kelvaro::Core::LevelDefinition>(data->GetLevel(1));
    level->GoalType = Kelvaro::Core::GoalType::Power;
    level->GoalValue = 3;
    auto modal = Engine::GameObject::Create("LevelUpModal")->AddComponent<Kelvaro::UI::LevelUpModal>();
    Engine::Ref<GameManager> gm = AddWoken<GameManager>("GameManager", [&](GameManager& manager) {
        manager.gameData = data;
        manager.views.levelUpModal = modal;
    });
    Frames(1);
    for (int y = 0; y < 8; ++y) {
        FillRow(*gm, y);
    }
    gm->DoSpin();
    EXPECT_EQ(gm->State()->LevelProg, 3);
    EXPECT_TRUE(LogContains("[Kelvaro] Level 1 complete"));
    EXPECT_FALSE(gm->State()->GameOver);
}

TEST_F(GameManagerSpin, PowerSpinIsRefusedWithPiecesInTheTrayOrTooFewCoins)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    // One coin short of the price of 5000.
    gm->State()->Coins = 4999;
    gm->BuyPowerSpin();
    EXPECT_FALSE(gm->State()->NextSpinForcedPower);

    // More than the price, so the filled tray is the one reason for the refusal, and the unchanged
    // 6000 shows that nothing was charged.
    gm->State()->Coins = 6000;
    gm->DebugFillTray();
    gm->BuyPowerSpin();
    EXPECT_FALSE(gm->State()->NextSpinForcedPower);
    EXPECT_EQ(gm->State()->Coins, 6000);
}

TEST_F(GameManagerSpin, DeveloperCommands)
{
    auto data = MakeData();
    std::const_pointer_cast<Kelvaro::Core::ShapeDefinition>(data->GetShape("bomb"))->Weight = 1;
    Engine::Ref<GameManager> gm = Spawn(data);
    gm->DebugAddCoins();
    // The 125 coins of a new run plus 1000.
    EXPECT_EQ(gm->State()->Coins, 1125);

    gm->DebugFillTray();
    EXPECT_EQ(Pieces(*gm->State()), 3);
    // -1 stands for no selected slot: filling the tray doesn't pick a piece.
    EXPECT_EQ(gm->State()->SelectedIdx, -1);

    gm->DebugFillTrayPower();
    for (const PiecePtr& piece : gm->State()->Pieces) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->ShapeId, "bomb");
    }
    EXPECT_EQ(gm->State()->ReelFaces[1], "bomb");

    // A spin needs an empty tray, and the command before this one left three pieces in it.
    gm->State()->Pieces.fill(nullptr);
    gm->DebugSpinNow();
    EXPECT_EQ(gm->State()->LevelSpins, 1);
}

// With the weights as MakeData leaves them the reels deal nothing but dots, so there is no power
// piece to force. The flag is still cleared, and a purchase can't carry over into later spins.
TEST_F(GameManagerSpin, BoughtPowerSpinWithoutPowerShapesIsStillUsedUp)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    gm->State()->Coins = 5000;
    gm->BuyPowerSpin();
    gm->DoSpin();
    EXPECT_FALSE(gm->State()->NextSpinForcedPower);
    for (const PiecePtr& piece : gm->State()->Pieces) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->ShapeId, "dot");
    }
}

TEST_F(GameManagerSpin, AFreshTrayThatFitsNowhereEndsTheRunRightAfterThePayout)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    // All 64 squares are taken, so even a one-square dot has no place to go.
    for (int y = 0; y < 8; ++y) {
        FillRow(*gm, y);
    }
    gm->DoSpin();
    EXPECT_TRUE(gm->State()->GameOver);
    // Compares positions in the log: the tap comes before the end of the run.
    EXPECT_LT(LogIndex("[Kelvaro] DoSpin tapped"), LogIndex("[Kelvaro] GAME OVER · score=0"));
}

TEST_F(GameManagerSpin, DeveloperCommandsFromTheKeyboard)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    gm->GetGameObject()->AddComponent<Kelvaro::Gameplay::DeveloperKeys>();
    Engine::Keyboard::Press('4');
    Frames(1);
    EXPECT_EQ(gm->State()->Coins, 1125);
    // No new press is made before this frame, so a key that still counted as pressed would add
    // another 1000 coins.
    Frames(1);
    EXPECT_EQ(gm->State()->Coins, 1125) << "a press counts in one frame only";

    Engine::Keyboard::Press('3');
    Frames(1);
    EXPECT_EQ(gm->State()->LevelSpins, 1);
}

} // namespace
} // namespace GameplayTest
