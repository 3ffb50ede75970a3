#include "Support/SpawnedGameManagerFixture.h"

#include "Core/JackpotState.h"

namespace GameplayTest {
namespace {

using Kelvaro::Core::GoalType;
using Kelvaro::Core::JackpotTier;
using Kelvaro::Core::PowerType;

class GameManagerLineClear : public SpawnedGameManagerFixture {
protected:
    void SetUp() override
    {
        SpawnedGameManagerFixture::SetUp();
        state->Coins = 0;
    }

    void SetLevelGoal(GoalType type, int value)
    {
        auto level = std::const_pointer_cast<Kelvaro::Core::LevelDefinition>(data->GetLevel(1));
        level->GoalType = type;
        level->GoalValue = value;
    }
};

// A row and a column crossing, the row holding a gold and a rainbow cell, multiplier 3 with one
// use, bet 1, the tray's first clear.
TEST_F(GameManagerLineClear, CrossingLinesWithGoldAndRainbow)
{
    FillRow(*gm, 3, 5);
    for (int y = 0; y < 8; ++y) {
        if (y != 3) {
            FillCell(*gm, 5, y);
        }
    }
    FillCell(*gm, 0, 3, PowerType::Gold);
    FillCell(*gm, 1, 3, PowerType::Rainbow);
    state->PendingMult = 3;
    state->PendingMultUses = 1;
    Select(*gm, "dot");

    gm->TryPlaceAt(5, 3);

    EXPECT_EQ(state->Score, 1 + 126);
    EXPECT_EQ(state->LifetimeScore, 1 + 126);
    EXPECT_EQ(state->Coins, 650);
    EXPECT_EQ(state->PendingMult, 1);
    EXPECT_EQ(state->PendingMultUses, 0);
    EXPECT_EQ(state->GetJackpot(JackpotTier::Mini)->Fill, 24);
    EXPECT_EQ(state->GetJackpot(JackpotTier::Minor)->Fill, 6);
    EXPECT_EQ(state->GetJackpot(JackpotTier::Major)->Fill, 2);
    EXPECT_EQ(state->GetJackpot(JackpotTier::Grand)->Fill, 0);
    EXPECT_EQ(state->ChainsThisTray, 1);
    EXPECT_EQ(state->LevelProg, 2);
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(gm->Grid()->IsEmpty(i, 3));
        EXPECT_TRUE(gm->Grid()->IsEmpty(5, i));
    }
}

// A later placement with the same tray completes one plain row at bet 2: the combo pays.
TEST_F(GameManagerLineClear, SecondClearOfATrayPaysACombo)
{
    SetLevelGoal(GoalType::Coins, 1000);
    FillRow(*gm, 6, 0);
    state->ChainsThisTray = 1;
    state->Bet = 2;
    Select(*gm, "dot");
    state->Pieces[1] = state->Pieces[0];

    gm->TryPlaceAt(0, 6);

    EXPECT_EQ(state->Score, 1 + 68);
    EXPECT_EQ(state->Coins, 80);
    EXPECT_EQ(state->ChainsThisTray, 2);
    EXPECT_TRUE(state->LastWasChain);
    EXPECT_EQ(state->GetMission("chains")->Current, 1);
    EXPECT_EQ(state->LevelProg, 80);
}

TEST_F(GameManagerLineClear, FirstClearOfATrayPaysNoComboAndTheLastPieceEndsTheChain)
{
    FillRow(*gm, 6, 0);
    Select(*gm, "dot");
    gm->TryPlaceAt(0, 6);
    EXPECT_EQ(state->Score, 1 + 18);
    EXPECT_EQ(state->Coins, 10);
    EXPECT_EQ(state->GetMission("chains")->Current, 0);
    EXPECT_FALSE(state->LastWasChain);
}

TEST_F(GameManagerLineClear, ThirdClearPaysAgainButCountsTheChainMissionOnce)
{
    state->ChainsThisTray = 2;
    state->LastWasChain = true;
    FillRow(*gm, 6, 0);
    Select(*gm, "dot");
    state->Pieces[1] = state->Pieces[0];
    gm->TryPlaceAt(0, 6);
    EXPECT_EQ(state->Score, 1 + 18 + 100);
    EXPECT_EQ(state->Coins, 10 + 60);
    EXPECT_EQ(state->GetMission("chains")->Current, 0);
}

TEST_F(GameManagerLineClear, BombClearsItsFilledNeighbourhoodOnly)
{
    struct Case {
        const char* name;
        int row;
        int bombX;
        std::vector<Kelvaro::Core::Int2> cleared;
        std::vector<Kelvaro::Core::Int2> kept;
    };
    const std::vector<Case> cases{
        {"middle", 4, 4, {{3, 3}, {4, 3}, {5, 3}, {3, 5}, {5, 5}}, {{2, 3}, {6, 5}}},
        {"corner", 0, 0, {{0, 1}, {1, 1}}, {{2, 1}}},
    };
    for (const Case& c : cases) {
        gm->Grid()->Clear();
        FillRow(*gm, c.row, 7);
        FillCell(*gm, c.bombX, c.row, PowerType::Bomb);
        for (const auto& cell : c.cleared) {
            FillCell(*gm, cell.x, cell.y);
        }
        for (const auto& cell : c.kept) {
            FillCell(*gm, cell.x, cell.y);
        }
        Select(*gm, "dot");
        state->Pieces[1] = state->Pieces[0];
        gm->TryPlaceAt(7, c.row);
        for (const auto& cell : c.cleared) {
            EXPECT_TRUE(gm->Grid()->IsEmpty(cell.x, cell.y)) << c.name << " " << cell.x << "," << cell.y;
        }
        for (const auto& cell : c.kept) {
            EXPECT_FALSE(gm->Grid()->IsEmpty(cell.x, cell.y)) << c.name << " " << cell.x << "," << cell.y;
        }
    }
}

TEST_F(GameManagerLineClear, PowerCellsCaughtOutsideTheLinesDoNotFire)
{
    FillRow(*gm, 4, 7);
    FillCell(*gm, 4, 4, PowerType::Bomb);
    FillCell(*gm, 4, 5, PowerType::Bomb);
    FillCell(*gm, 4, 6);
    FillCell(*gm, 3, 3, PowerType::Gold);
    Select(*gm, "dot");
    gm->TryPlaceAt(7, 4);
    EXPECT_TRUE(gm->Grid()->IsEmpty(4, 5)) << "caught in the blast";
    EXPECT_TRUE(gm->Grid()->IsEmpty(3, 3));
    EXPECT_FALSE(gm->Grid()->IsEmpty(4, 6)) << "the caught bomb does not fire";
    EXPECT_EQ(state->Coins, 10) << "the caught gold cell pays nothing";
}

TEST_F(GameManagerLineClear, ZapClearsOneOtherRowThatStillHoldsCells)
{
    FillRow(*gm, 0, 7);
    FillCell(*gm, 3, 0, PowerType::Zap);
    FillCell(*gm, 2, 6);
    FillCell(*gm, 5, 6);
    Select(*gm, "dot");
    gm->TryPlaceAt(7, 0);
    EXPECT_TRUE(gm->Grid()->IsEmpty(2, 6));
    EXPECT_TRUE(gm->Grid()->IsEmpty(5, 6));
}

TEST_F(GameManagerLineClear, ZapWithoutCandidateRowsAddsNothing)
{
    FillRow(*gm, 0, 7);
    FillCell(*gm, 3, 0, PowerType::Zap);
    Select(*gm, "dot");
    gm->TryPlaceAt(7, 0);
    EXPECT_EQ(state->Coins, 10);
    EXPECT_EQ(state->Score, 1 + 18);
}

TEST_F(GameManagerLineClear, GoldBonusIgnoresBetMultiplierAndRainbowsDoubleOnce)
{
    struct Case {
        const char* name;
        std::vector<PowerType> powers;
        int bet;
        int mult;
        int coins;
    };
    for (const Case& c : {Case{"gold", {PowerType::Gold}, 3, 2, 10 * 3 * 2 + 500},
                          Case{"two rainbows", {PowerType::Rainbow, PowerType::Rainbow}, 1, 1, 20},
                          Case{"two golds", {PowerType::Gold, PowerType::Gold}, 1, 1, 10 + 1000}}) {
        gm->Grid()->Clear();
        state->Coins = 0;
        state->ChainsThisTray = 0;
        state->LevelProg = 0;
        state->Bet = c.bet;
        state->PendingMult = c.mult;
        state->PendingMultUses = 1;
        FillRow(*gm, 2, 7);
        for (std::size_t i = 0; i < c.powers.size(); ++i) {
            FillCell(*gm, static_cast<int>(i), 2, c.powers[i]);
        }
        Select(*gm, "dot");
        gm->TryPlaceAt(7, 2);
        EXPECT_EQ(state->Coins, c.coins) << c.name;
    }
}

TEST_F(GameManagerLineClear, PendingMultiplierAlsoDoublesTheComboPoints)
{
    state->ChainsThisTray = 1;
    state->PendingMult = 2;
    state->PendingMultUses = 1;
    FillRow(*gm, 6, 0);
    Select(*gm, "dot");
    state->Pieces[1] = state->Pieces[0];
    gm->TryPlaceAt(0, 6);
    EXPECT_EQ(state->Score, 1 + 36 + 100);
    EXPECT_EQ(state->Coins, 20 + 30) << "combo coins take no multiplier";
    EXPECT_EQ(state->PendingMult, 1);
}

TEST_F(GameManagerLineClear, LevelProgressStopsAtTheGoalAndCountsOnlyItsKind)
{
    state->LevelProg = 2;
    gm->BumpLevelProgress(GoalType::Coins, 50);
    EXPECT_EQ(state->LevelProg, 2);
    gm->BumpLevelProgress(GoalType::Lines, 4);
    EXPECT_EQ(state->LevelProg, 3);
}

} // namespace
} // namespace GameplayTest
