/*
 * Checks what a placement that completes lines does: which cells go, and what it pays in points,
 * coins, jackpot fill, chains, missions, quests and level progress. Each test prepares a row or
 * column with one gap, puts a dot in the tray and closes the gap through TryPlaceAt, so the whole
 * path from placement to payout runs. Coins start at 0, which lets the tests compare full amounts.
 * Chain state carries over between placements, so tests write ChainsThisTray and LastWasChain
 * directly to begin in the middle of a tray. A second dot is left in the tray where placing the
 * last piece would end the chain.
 */
#include "Support/SpawnedGameManagerFixture.h"

#include "Core/JackpotState.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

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
        // The expected payouts are written as whole balances, so the starting coins must not be
        // part of them.
        state->Coins = 0;
    }

    // Changes level 1 inside the shared data after the manager was spawned. The cast is needed
    // because GetLevel gives out a pointer to a constant definition.
    void SetLevelGoal(GoalType type, int value)
    {
        auto level = std::const_pointer_cast<Kelvaro::Core::LevelDefinition>(data->GetLevel(1));
        level->GoalType = type;
        level->GoalValue = value;
    }

    Engine::Ref<Engine::RectTransform> AttachFlyLayer()
    {
        gm->views.flyLayer =
            Engine::GameObject::Create<Engine::RectTransform>("FlyLayer")->GetComponent<Engine::RectTransform>();
        return gm->views.flyLayer;
    }

    // Puts a dot on the last square of row y; a second dot stays in the tray.
    void PlaceDotAtTheEndOfRow(int y)
    {
        Select(*gm, "dot");
        state->Pieces[1] = state->Pieces[0];
        gm->TryPlaceAt(7, y);
    }

    template <class Component>
    static std::vector<Engine::Ref<Component>> Under(const Engine::Ref<Engine::RectTransform>& layer)
    {
        return layer->GetComponentsInChildren<Component>();
    }
};

// A row and a column crossing, the row holding a gold and a rainbow cell, multiplier 3 with one
// use, bet 1, the tray's first clear.
TEST_F(GameManagerLineClear, CrossingLinesWithGoldAndRainbow)
{
    // Row 3 and column 5 share their one gap at (5, 3), so a single dot completes both lines. The
    // gold and rainbow cells then replace two plain cells of the row.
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

    // The placed square adds 1 point outside the multiplier; the 126 for the clear are 42 times 3.
    EXPECT_EQ(state->Score, 1 + 126);
    EXPECT_EQ(state->LifetimeScore, 1 + 126);
    // The gold cell adds a fixed 500. The other 150 are 25 for the two lines, times the multiplier
    // 3, times 2 for the rainbow.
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
    // A coin goal of 1000 is far above this payout, so the progress can show the full amount
    // without being capped or completing the level.
    SetLevelGoal(GoalType::Coins, 1000);
    FillRow(*gm, 6, 0);
    // Stands for an earlier clear with the same tray, which makes the next one the second.
    state->ChainsThisTray = 1;
    state->Bet = 2;
    Select(*gm, "dot");
    state->Pieces[1] = state->Pieces[0];

    gm->TryPlaceAt(0, 6);

    EXPECT_EQ(state->Score, 1 + 68);
    // The row pays 10 times bet 2, and the combo 30 times bet 2: 20 + 60 = 80. The 68 points are
    // 18 for the row and 50 for the combo, neither raised by the bet.
    EXPECT_EQ(state->Coins, 80);
    EXPECT_EQ(state->ChainsThisTray, 2);
    EXPECT_TRUE(state->LastWasChain);
    EXPECT_EQ(state->GetMission("chains")->Current, 1);
    EXPECT_EQ(state->LevelProg, 80);
}

TEST_F(GameManagerLineClear, FirstClearOfATrayPaysNoComboAndTheLastPieceEndsTheChain)
{
    // Set beforehand so the test can see it being cleared: the dot is the only piece, and placing
    // it empties the tray.
    state->LastWasChain = true;
    FillRow(*gm, 6, 0);
    Select(*gm, "dot");
    gm->TryPlaceAt(0, 6);
    EXPECT_EQ(state->Score, 1 + 18);
    EXPECT_EQ(state->Coins, 10);
    EXPECT_EQ(state->GetMission("chains")->Current, 0);
    EXPECT_FALSE(state->LastWasChain);
}

// One placement without a clear, then the tray's second clear: a row and a column, one gold cell in them.
TEST_F(GameManagerLineClear, PlacementsAndClearsReportToTheDailyQuests)
{
    LaunchQuests();
    Select(*gm, "dot");
    state->Pieces[1] = state->Pieces[0];
    gm->TryPlaceAt(0, 0);
    EXPECT_EQ(QuestProgress("PLACE50"), 1);
    EXPECT_EQ(QuestProgress("CLEAR10"), 0);

    FillRow(*gm, 6, 7);
    for (int y = 1; y < 8; ++y) {
        if (y != 6) {
            FillCell(*gm, 7, y);
        }
    }
    // This completes column 7 except for (7, 6), the gap it shares with row 6. The first dot at
    // (0, 0) and this cell leave row 0 unfinished, so the next placement clears exactly two lines.
    FillCell(*gm, 7, 0, PowerType::Gold);
    state->ChainsThisTray = 1;
    Select(*gm, "dot", 1);
    state->Pieces[2] = state->Pieces[1];
    gm->TryPlaceAt(7, 6);

    EXPECT_EQ(QuestProgress("PLACE50"), 2);
    EXPECT_EQ(QuestProgress("CLEAR10"), 2);
    EXPECT_EQ(QuestProgress("CLEAR25"), 2);
    EXPECT_EQ(QuestProgress("POWERS3"), 1);
    EXPECT_EQ(QuestProgress("COMBO3"), 2) << "the chain level this clear reached";
}

// Each kind of power cell in a cleared row pops its picture over the board and plays its sound.
TEST_F(GameManagerLineClear, EachPowerFiredShowsItsPopupAndPlaysItsSound)
{
    struct Case {
        PowerType power;
        // A pointer to a member names which picture slot belongs to the power, so one loop can
        // fill the slots and check them all.
        std::shared_ptr<const Engine::Sprite> Kelvaro::Gameplay::PlayViews::*popup;
        const char* sound;
    };
    using Kelvaro::Gameplay::PlayViews;
    const Case cases[] = {
        {PowerType::Bomb, &PlayViews::popupBoom, "sfx_boom"},
        {PowerType::Gold, &PlayViews::popupGold, "sfx_gold"},
        {PowerType::Rainbow, &PlayViews::popupRainbow, "sfx_rainbow"},
        {PowerType::Zap, &PlayViews::popupZap, "sfx_zap"},
    };
    RecordSounds();
    for (const Case& c : cases) {
        const std::string sound = c.sound;
        SCOPED_TRACE(sound);
        gm->Grid()->Clear();
        // A new layer for each pass keeps popups from earlier powers out of this one's list.
        const Engine::Ref<Engine::RectTransform> layer = AttachFlyLayer();
        for (const Case& other : cases) {
            // All four slots get a picture named after its own sound, so a wrong popup would show
            // up under the wrong name.
            gm->views.*other.popup = Engine::Sprite::FromPixels(2, 1, {Engine::Color::White(), Engine::Color::White()}, other.sound);
        }
        // A lone cell in row 5 gives the zap another row to strike.
        FillCell(*gm, 3, 5);
        FillRow(*gm, 2, 7);
        FillCell(*gm, 2, 2, c.power);
        const std::size_t playedBefore = SoundsPlayed().size();
        PlaceDotAtTheEndOfRow(2);

        std::vector<std::string> popups;
        for (const Engine::Ref<Engine::Image>& image : Under<Engine::Image>(layer)) {
            // An image without a picture is listed as an empty name, so it fails the comparison
            // instead of going unnoticed.
            popups.push_back(image->sprite ? image->sprite->Name() : "");
        }
        EXPECT_EQ(popups, std::vector<std::string>{sound}) << "only this power's picture";
        const std::vector<std::string> played = SoundsPlayed();
        // The recording runs on across the passes, so the count starts where this pass began.
        EXPECT_EQ(std::count(played.begin() + static_cast<std::ptrdiff_t>(playedBefore), played.end(), sound), 1);
    }
}

// A milestone counts from the score before this clear's points: crossed by them, or passed already.
TEST_F(GameManagerLineClear, AScoreMilestoneShowsWhenThisClearsPointsCrossIt)
{
    // From 990, the placed square and the row add 19 points and reach 1009, across the 1,000 mark.
    // From 1200 the mark already lies behind.
    for (const auto& [scoreBefore, shown] : {std::pair{990, true}, std::pair{1200, false}}) {
        SCOPED_TRACE(scoreBefore);
        gm->Grid()->Clear();
        const Engine::Ref<Engine::RectTransform> layer = AttachFlyLayer();
        state->Score = scoreBefore;
        FillRow(*gm, 4, 7);
        PlaceDotAtTheEndOfRow(4);
        bool milestone = false;
        for (const Engine::Ref<Engine::Text>& text : Under<Engine::Text>(layer)) {
            // Looks for this one text rather than comparing the whole list, since a clear may put
            // other texts on the layer.
            milestone = milestone || text->text == "1,000 POINTS!";
        }
        EXPECT_EQ(milestone, shown);
    }
}

TEST_F(GameManagerLineClear, ThirdClearPaysAgainButCountsTheChainMissionOnce)
{
    // Two clears have gone before, so this is the third. Its combo pays 100 points and 60 coins,
    // twice the second clear's 50 and 30 at bet 1. Because LastWasChain is already set, the
    // mission is not counted again.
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
    // This bomb lies inside the first one's blast but not in the completed row. The cell at (4, 6)
    // is in reach of this bomb alone, so it shows whether the caught one went off.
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
    // Row 6 is the only other row with cells, so the zap's choice is certain and the test can name
    // the squares it must clear.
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
    // The same 10 coins and 18 points as a plain row: a zap with no row to strike adds nothing to
    // the payout.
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
    // The row's 10 coins take bet and multiplier, 10 * 3 * 2 = 60, and the gold's 500 is added
    // after that. Two rainbows pay 20 and not 40, while each gold cell pays its own bonus.
    for (const Case& c : {Case{"gold", {PowerType::Gold}, 3, 2, 10 * 3 * 2 + 500},
                          Case{"two rainbows", {PowerType::Rainbow, PowerType::Rainbow}, 1, 1, 20},
                          Case{"two golds", {PowerType::Gold, PowerType::Gold}, 1, 1, 10 + 1000}}) {
        gm->Grid()->Clear();
        state->Coins = 0;
        // A chain count left from the previous pass would add combo coins, and three lines
        // gathered over the passes would reach the level's goal of 3, so both start again from
        // zero.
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
    // Row and combo points are both doubled, 18 to 36 and 50 to 100, while the 1 point for the
    // placed square is not.
    EXPECT_EQ(state->Score, 1 + 36 + 100);
    EXPECT_EQ(state->Coins, 20 + 30) << "combo coins take no multiplier";
    EXPECT_EQ(state->PendingMult, 1);
}

TEST_F(GameManagerLineClear, LevelProgressStopsAtTheGoalAndCountsOnlyItsKind)
{
    state->LevelProg = 2;
    // The level counts lines, so coins do not move it. The four lines after that would make 6, but
    // progress stops at the goal of 3.
    gm->BumpLevelProgress(GoalType::Coins, 50);
    EXPECT_EQ(state->LevelProg, 2);
    gm->BumpLevelProgress(GoalType::Lines, 4);
    EXPECT_EQ(state->LevelProg, 3);
}

} // namespace
} // namespace GameplayTest
