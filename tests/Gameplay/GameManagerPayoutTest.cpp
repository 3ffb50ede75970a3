/*
 * Tests what GameManager pays for a resolved spin and for jackpot meters. Most cases write the
 * bet, balance or meter straight into the shared `state`, run ResolveMatchRoutine, IncJackpot or
 * PayoutJackpotTier, and read the result back from `state`. A pair or triple pays coins and raises
 * the win streak, and it can also leave a pending multiplier for later. Triples feed the jackpot
 * meters too, whose overflow and payout are tested apart from spins.
 */
#include "Support/SpawnedGameManagerFixture.h"

#include "Core/JackpotState.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace GameplayTest {
namespace {

using Kelvaro::Core::JackpotTier;
using Kelvaro::Core::Tier;
using Kelvaro::Gameplay::GameManager;

class GameManagerPayout : public SpawnedGameManagerFixture {
protected:
    void SetUp() override
    {
        SpawnedGameManagerFixture::SetUp();
        // A spawned game starts with 125 coins. From zero, the balance a test reads is exactly
        // what was paid.
        state->Coins = 0;
    }

    // Tests read `state` right after this call without running a frame, so the payout has to
    // happen before the routine first waits.
    void Resolve(std::array<std::string, 3> targets) { gm->StartRoutine(gm->ResolveMatchRoutine(std::move(targets))); }
};

// "wild" stands in for the second "dot", so this is a pair. It pays 100 coins per bet: 3 × 100 =
// 300.
TEST_F(GameManagerPayout, PairPaysCoinsPerBetAndAtLeastADoubleForOneClear)
{
    state->Bet = 3;
    Resolve({"dot", "wild", "bar3"});
    EXPECT_EQ(state->Coins, 300);
    EXPECT_EQ(state->PendingMult, 2);
    EXPECT_EQ(state->PendingMultUses, 1);
    EXPECT_EQ(state->WinStreak, 1);

    // Both fields are set above what a pair grants (2 for one use), so a plain overwrite would
    // show up as 2 and 1.
    state->PendingMult = 6;
    state->PendingMultUses = 3;
    Resolve({"bar3", "dot", "bar3"});
    EXPECT_EQ(state->PendingMult, 6) << "a larger pending multiplier stays";
    EXPECT_EQ(state->PendingMultUses, 3);
    EXPECT_EQ(state->WinStreak, 2);
}

TEST_F(GameManagerPayout, APairPopsItsPictureOverTheReelsAndPlaysItsSound)
{
    RecordSounds();
    gm->views.flyLayer =
        Engine::GameObject::Create<Engine::RectTransform>("FlyLayer")->GetComponent<Engine::RectTransform>();
    gm->views.popupMatchX2 =
        Engine::Sprite::FromPixels(2, 1, {Engine::Color::White(), Engine::Color::White()}, "match x2");
    Resolve({"dot", "dot", "bar3"});
    const std::vector<Engine::Ref<Engine::Image>> images = gm->views.flyLayer->GetComponentsInChildren<Engine::Image>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0]->sprite, gm->views.popupMatchX2);
    const std::vector<std::string> played = SoundsPlayed();
    EXPECT_EQ(std::count(played.begin(), played.end(), "sfx_match2x"), 1);
}

// Two "bar3" and a "wild" make a triple. The multiplier is twice the bet, its uses equal the bet,
// and the coins are 500 per bet, so bet 3 gives 6, 3 and 1500.
TEST_F(GameManagerPayout, TripleMultiplierGrowsWithTheBet)
{
    struct Case {
        int bet;
        int mult;
        int uses;
        int coins;
    };
    for (const Case& c : {Case{1, 2, 1, 500}, Case{2, 4, 2, 1000}, Case{3, 6, 3, 1500}}) {
        state->Bet = c.bet;
        // Cleared for each row, because a larger pending multiplier survives a smaller award and
        // would hide what this bet grants.
        state->PendingMult = 1;
        state->PendingMultUses = 0;
        state->Coins = 0;
        Resolve({"bar3", "bar3", "wild"});
        EXPECT_EQ(state->PendingMult, c.mult) << "bet " << c.bet;
        EXPECT_EQ(state->PendingMultUses, c.uses) << "bet " << c.bet;
        EXPECT_EQ(state->Coins, c.coins) << "bet " << c.bet;
    }
}

// One bet unit adds 10, 5, 2 and 1 to Mini, Minor, Major and Grand, and bet 2 doubles each.
// Grand's value also grows by 60 per bet unit, from 1234567 to 1234687.
TEST_F(GameManagerPayout, TripleFillsAllFourMetersPerBet)
{
    state->Bet = 2;
    Resolve({"dot", "dot", "dot"});
    EXPECT_EQ(state->GetJackpot(JackpotTier::Mini)->Fill, 20);
    EXPECT_EQ(state->GetJackpot(JackpotTier::Minor)->Fill, 10);
    EXPECT_EQ(state->GetJackpot(JackpotTier::Major)->Fill, 4);
    EXPECT_EQ(state->GetJackpot(JackpotTier::Grand)->Fill, 2);
    EXPECT_EQ(state->GetJackpot(JackpotTier::Grand)->Value, 1234567 + 2 * 60);
}

TEST_F(GameManagerPayout, NoMatchResetsTheStreakAndPaysNothing)
{
    state->WinStreak = 3;
    Resolve({"dot", "bar3", "rect32"});
    EXPECT_EQ(state->WinStreak, 0);
    EXPECT_EQ(state->Coins, 0);
}

TEST_F(GameManagerPayout, TripleWithoutAPayoutRowPaysNothingButCounts)
{
    Resolve({"rect32", "rect32", "rect32"});
    EXPECT_EQ(state->Coins, 0);
    EXPECT_EQ(state->WinStreak, 1);
}

// A call pays at most once and takes 100 off the meter: 95 + 250 = 345 leaves 245. The surplus is
// not paid at once but by later calls: 246 leaves 146, then 147 leaves 47. At 48 nothing is due,
// so the coins stand still.
TEST_F(GameManagerPayout, MeterOvershootPaysOncePerCallAndKeepsTheRest)
{
    Kelvaro::Core::JackpotState& mini = *state->GetJackpot(JackpotTier::Mini);
    mini.Fill = 95;
    gm->IncJackpot(JackpotTier::Mini, 250);
    EXPECT_EQ(mini.Fill, 245);
    const int afterFirst = state->Coins;
    EXPECT_GT(afterFirst, 0);

    gm->IncJackpot(JackpotTier::Mini, 1);
    EXPECT_EQ(mini.Fill, 146);
    gm->IncJackpot(JackpotTier::Mini, 1);
    EXPECT_EQ(mini.Fill, 47);
    const int afterThird = state->Coins;
    gm->IncJackpot(JackpotTier::Mini, 1);
    EXPECT_EQ(mini.Fill, 48);
    EXPECT_EQ(state->Coins, afterThird);

    // Zero and negative amounts leave the meter as it is, so it can't be drained through this
    // call.
    gm->IncJackpot(JackpotTier::Mini, 0);
    gm->IncJackpot(JackpotTier::Mini, -5);
    EXPECT_EQ(mini.Fill, 48);
}

// The shares are 1, 2, 3 and 4 percent from Mini to Grand, rounded down: 4% of 1234567 is 49382.
// One percent of 4000 would be 40, so the minimum of 50 applies. Afterwards the meter keeps a
// quarter of its value, 308641 here, or its Base when that is larger, as in the last row.
TEST_F(GameManagerPayout, JackpotPayoutIsAShareOfTheValueWithAFloor)
{
    struct Case {
        JackpotTier tier;
        long long value;
        long long base;
        int pay;
        long long after;
    };
    for (const Case& c : {Case{JackpotTier::Mini, 4000, 0, 50, 1000}, Case{JackpotTier::Mini, 12345, 0, 123, 3086},
                          Case{JackpotTier::Minor, 100000, 0, 2000, 25000}, Case{JackpotTier::Major, 100000, 0, 3000, 25000},
                          Case{JackpotTier::Grand, 1234567, 0, 49382, 308641},
                          Case{JackpotTier::Grand, 1234567, 1000000, 49382, 1000000}}) {
        Kelvaro::Core::JackpotState& meter = *state->GetJackpot(c.tier);
        meter.Value = c.value;
        meter.Base = c.base;
        meter.Fill = 0;
        state->Coins = 0;
        gm->PayoutJackpotTier(c.tier);
        EXPECT_EQ(state->Coins, c.pay) << c.value;
        EXPECT_EQ(meter.Value, c.after) << c.value;
    }
}

// Only 647 coins of room are left below the int maximum, far less than the Grand share, so the sum
// must clamp instead of wrapping negative. The triple then adds to a balance already at the limit.
TEST_F(GameManagerPayout, PayoutsStopAtTheTopOfTheCoinBalance)
{
    state->Coins = 2'147'483'000;
    gm->PayoutJackpotTier(JackpotTier::Grand);
    EXPECT_EQ(state->Coins, 2'147'483'647);

    state->Bet = 3;
    Resolve({"bar3", "bar3", "bar3"});
    EXPECT_EQ(state->Coins, 2'147'483'647);
}

TEST_F(GameManagerPayout, BannerNameOfATriple)
{
    const auto bomb = MakeShape("bomb", {{0, 0}}, Tier::Bomb, 1);
    const auto label = std::string(bomb->Label);
    // The count appears as "×2" only above 1. A null shape leaves the label empty but keeps the
    // text before it, including the trailing space.
    EXPECT_EQ(GameManager::PayoutBannerName(Tier::Bomb, bomb.get(), 1), "BOMB COMBO · 3× " + label);
    EXPECT_EQ(GameManager::PayoutBannerName(Tier::Bomb, bomb.get(), 2), "BOMB COMBO ×2 · 3× " + label);
    EXPECT_EQ(GameManager::PayoutBannerName(Tier::Mini, nullptr, 1), "MINI COMBO · 3× ");
}

} // namespace
} // namespace GameplayTest
