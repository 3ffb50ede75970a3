/*
 * Shows the level-up modal with different stars and rewards and checks its texts, its visibility
 * and the continue callback. The fixture creates the modal asleep with its basic parts, so a test
 * can still remove a star or add reward chips before it wakes the modal and calls Show. Whether
 * the modal is visible is read from the alpha of its canvas group, which is 0 after waking and 1
 * after Show.
 */
#include "Support/WidgetFixture.h"

#include "Core/LevelDefinition.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "UI/Hud/LevelUpModal.h"

#include <gtest/gtest.h>

namespace UiTest {
namespace {

using Kelvaro::Core::LevelDefinition;
using Kelvaro::UI::LevelUpModal;

class LevelUpModalTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        modal = AddAsleep<LevelUpModal>("LevelUp");
        modal->group = modal->GetGameObject()->AddComponent<Engine::CanvasGroup>();
        modal->titleText = MakeText("Title");
        modal->subText = MakeText("Sub");
        modal->starTexts = {MakeText("Star1"), MakeText("Star2"), MakeText("Star3")};
        modal->rewardText = MakeText("Reward");
        modal->continueButton = MakeButton("Continue");
        level.Number = 4;
        level.Name = "Amber Falls";
    }

    // The chips are optional: with them, rewards go into separate chips, and without them into the
    // single reward line. Call this before Wake.
    void AddChips()
    {
        modal->coinChipRoot = MakeRect("CoinChip", canvas->GetTransform())->GetGameObject();
        modal->coinChipText = MakeText("CoinChipText");
        modal->tokenChipRoot = MakeRect("TokenChip", canvas->GetTransform())->GetGameObject();
        modal->tokenChipText = MakeText("TokenChipText");
        modal->gemChipRoot = MakeRect("GemChip", canvas->GetTransform())->GetGameObject();
        modal->gemChipText = MakeText("GemChipText");
    }

    Engine::Ref<LevelUpModal> modal;
    LevelDefinition level;
    int continues = 0;
};

TEST_F(LevelUpModalTest, ShowWritesTitleSpinsAndEarnedStars)
{
    Wake(modal);
    EXPECT_FLOAT_EQ(modal->group->alpha, 0.0f);
    // The numbers are spins, stars, coins, gems and tokens, in that order.
    modal->Show(level, 9, 2, 100, 0, 0, [this] { ++continues; });

    EXPECT_EQ(modal->titleText->text, "LEVEL 4 COMPLETE!");
    EXPECT_EQ(modal->subText->text, "Amber Falls · used 9 spins");
    EXPECT_TRUE(modal->starTexts[0]->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(modal->starTexts[1]->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(modal->starTexts[2]->GetGameObject()->ActiveSelf());
    EXPECT_EQ(modal->starTexts[0]->text, "⭐");
    EXPECT_EQ(modal->starTexts[1]->color, LevelUpModal::StarActive);
    EXPECT_FLOAT_EQ(modal->group->alpha, 1.0f);
    EXPECT_TRUE(modal->group->blocksRaycasts);
}

TEST_F(LevelUpModalTest, AMissingStarEntryKeepsTheIndexOfTheNext)
{
    // With three stars the last entry shows and with two it does not. If the gap closed up, the
    // third star would count as the second and stay on in the second case.
    modal->starTexts[1] = nullptr;
    Wake(modal);
    modal->Show(level, 1, 3, 0, 0, 0, nullptr);
    EXPECT_TRUE(modal->starTexts[2]->GetGameObject()->ActiveSelf());
    modal->Show(level, 1, 2, 0, 0, 0, nullptr);
    EXPECT_FALSE(modal->starTexts[2]->GetGameObject()->ActiveSelf());
}

TEST_F(LevelUpModalTest, RewardLineWithoutChips)
{
    struct Case {
        int coins;
        int tokens;
        int gems;
        std::string line;
    };
    // Coins are always named, even at 0, while tokens and gems drop out at 0. Only the coins are
    // grouped: 1,000 but 1500 gems.
    const Case cases[] = {
        {1000, 200, 1500, "+1,000 coins   +200 tokens   +1500 gems"},
        {0, 0, 0, "+0 coins"},
        {0, 0, 3, "+0 coins   +3 gems"},
    };
    Wake(modal);
    for (const Case& c : cases) {
        // Show takes gems before tokens, whereas the case and the printed line have tokens first.
        modal->Show(level, 1, 1, c.coins, c.gems, c.tokens, nullptr);
        EXPECT_EQ(modal->rewardText->text, c.line);
    }
}

TEST_F(LevelUpModalTest, ChipsShowOnlyRewardsAboveZero)
{
    AddChips();
    // This text must survive, since the line is not written when there are chips.
    modal->rewardText->text = "unused";
    Wake(modal);
    modal->Show(level, 1, 1, 2500, 0, 40, nullptr);
    EXPECT_TRUE(modal->coinChipRoot->ActiveSelf());
    EXPECT_EQ(modal->coinChipText->text, "+2,500");
    EXPECT_TRUE(modal->tokenChipRoot->ActiveSelf());
    EXPECT_EQ(modal->tokenChipText->text, "+40");
    EXPECT_FALSE(modal->gemChipRoot->ActiveSelf());
    EXPECT_EQ(modal->rewardText->text, "unused");

    // In this shorter form the 5 stands for gems.
    modal->Show(level, 1, 1, 0, 5, nullptr);
    EXPECT_FALSE(modal->coinChipRoot->ActiveSelf());
    EXPECT_FALSE(modal->tokenChipRoot->ActiveSelf()) << "the six-argument show gives no tokens";
    EXPECT_EQ(modal->coinChipText->text, "+2,500") << "a hidden chip keeps its text";
}

TEST_F(LevelUpModalTest, ContinueHidesAndInvokesTheCallbackOnce)
{
    Wake(modal);
    modal->Show(level, 1, 1, 0, 0, 0, [this] { ++continues; });
    modal->continueButton->Press();
    EXPECT_EQ(continues, 1);
    EXPECT_FLOAT_EQ(modal->group->alpha, 0.0f);
    // Called directly for a second click: the first one has used up the callback, so the count
    // stays at 1.
    modal->OnContinueClicked();
    EXPECT_EQ(continues, 1);
}

TEST_F(LevelUpModalTest, ShowWithoutALevelChangesNothing)
{
    Wake(modal);
    modal->titleText->text = "old";
    // Without a level the callback must not be kept either, which the click below shows.
    modal->Show(nullptr, 1, 3, 10, 10, 10, [this] { ++continues; });
    EXPECT_EQ(modal->titleText->text, "old");
    EXPECT_FLOAT_EQ(modal->group->alpha, 0.0f);
    modal->OnContinueClicked();
    EXPECT_EQ(continues, 0);
}

} // namespace
} // namespace UiTest
