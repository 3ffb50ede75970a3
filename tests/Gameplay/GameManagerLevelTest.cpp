/*
 * Checks what completing a level pays and saves, how the next level begins, and how missions and
 * score milestones are rewarded. Each test starts a manager with or without a level-up modal:
 * without one a completion advances at once, and with one it waits for the continue click. The
 * tests then set progress directly and call the manager's check methods, comparing balances before
 * and after, since starting balances are not fixed here. Preferences set before Start are there
 * for the new manager to load, which is also how a restart after a quit is played out.
 */
#include "Support/GameManagerFixture.h"

#include "Engine/Loop/Runtime.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "UI/Hud/LevelUpModal.h"

#include <algorithm>

namespace GameplayTest {
namespace {

using Kelvaro::Core::GoalType;
using Kelvaro::Gameplay::GameManager;

class GameManagerLevel : public GameManagerFixture {
protected:
    void SetUp() override
    {
        GameManagerFixture::SetUp();
        data = MakeData();
    }

    // Creates the manager and may be called again in one test to play a second launch. The modal
    // member keeps its value between calls, so a test that goes from a modal to none must clear it
    // first.
    void Start(bool withModal)
    {
        if (withModal) {
            modal = Engine::GameObject::Create("LevelUpModal")->AddComponent<Kelvaro::UI::LevelUpModal>();
        }
        // The callback hands over the data and the modal while the manager is being created, so
        // they are in place before the frame below runs.
        gm = AddWoken<GameManager>("GameManager", [&](GameManager& manager) {
            manager.gameData = data;
            manager.views.levelUpModal = modal;
        });
        Frames(1);
        state = gm->State().get();
    }

    // Three is the goal of the test levels, so the check completes the current level. The spin
    // count decides the stars and gems and has to be set before the check reads it.
    void CompleteWithSpins(int spins)
    {
        state->LevelSpins = spins;
        state->LevelProg = 3;
        gm->CheckLevelComplete();
    }

    // Gives the manager a new, empty layer to put its floating texts on, so whatever is found
    // under it later came from the calls the test made.
    Engine::Ref<Engine::RectTransform> AttachFlyLayer()
    {
        gm->views.flyLayer =
            Engine::GameObject::Create<Engine::RectTransform>("FlyLayer")->GetComponent<Engine::RectTransform>();
        return gm->views.flyLayer;
    }

    // Returns the texts in the order the layer's children are visited, which lets a test check
    // their sequence as well as their wording.
    std::vector<std::string> TextsUnder(const Engine::Ref<Engine::RectTransform>& layer) const
    {
        std::vector<std::string> texts;
        for (const Engine::Ref<Engine::Text>& text : layer->GetComponentsInChildren<Engine::Text>()) {
            texts.push_back(text->text);
        }
        return texts;
    }

    std::shared_ptr<Kelvaro::Core::GameData> data;
    Engine::Ref<Kelvaro::UI::LevelUpModal> modal;
    Engine::Ref<GameManager> gm;
    Kelvaro::Core::GameState* state = nullptr;
};

TEST_F(GameManagerLevel, StarsAndGemsBySpinsUsedAgainstTheTarget)
{
    struct Case {
        int spins;
        int stars;
        int gems;
    };
    Start(false);
    // The cases run on levels 1, 2 and 3 in turn. Eight spins still earn two stars and nine earn
    // one, so these two mark the edge between the ratings; coins and tokens do not depend on the
    // spins.
    for (const Case& c : {Case{5, 3, 30}, Case{8, 2, 10}, Case{9, 1, 0}}) {
        const int coins = state->Coins;
        const int gems = state->Gems;
        const int stars = state->TotalStars;
        const int tokens = state->LoyaltyTokens;
        CompleteWithSpins(c.spins);
        EXPECT_EQ(state->TotalStars - stars, c.stars) << c.spins << " spins";
        EXPECT_EQ(state->Gems - gems, c.gems) << c.spins << " spins";
        EXPECT_EQ(state->Coins - coins, 1000) << c.spins << " spins";
        EXPECT_EQ(state->LoyaltyTokens - tokens, 200) << c.spins << " spins";
    }
    EXPECT_EQ(state->CurrentLevel, 4) << "without a modal each completion advances at once";
    EXPECT_TRUE(LogContains("[Kelvaro] Level 1 complete · 3★ · +200 tokens · total="));
    EXPECT_TRUE(LogContains("[Attribution] level_achieved · level=1"));
}

TEST_F(GameManagerLevel, AdvanceSavesRefillsEnergyAndDealsAFreshTray)
{
    Start(false);
    state->Energy = 4;
    // A bar3 in the tray makes the old tray recognisable, because the pool deals dots here.
    Select(*gm, "bar3", 1);
    CompleteWithSpins(2);
    EXPECT_EQ(state->CurrentLevel, 2);
    EXPECT_EQ(state->LevelProg, 0);
    EXPECT_EQ(state->LevelSpins, 0);
    EXPECT_EQ(state->Energy, 30);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_current_level"), 2);
    for (const auto& piece : state->Pieces) {
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->ShapeId, "dot") << "the old tray is replaced by three pool pieces";
    }
}

// A completion that waits for the level-up modal must not be paid again by a second check.
TEST_F(GameManagerLevel, SecondCompletionWhileTheModalIsOpenPaysNothing)
{
    Start(true);
    CompleteWithSpins(5);
    // Balances are taken after the first payment, so a second payment by either of the next two
    // checks would show as a difference.
    const int coins = state->Coins;
    const int tokens = state->LoyaltyTokens;
    const int stars = state->TotalStars;

    gm->CheckLevelComplete();
    gm->CheckLevelComplete();
    EXPECT_EQ(state->Coins, coins);
    EXPECT_EQ(state->LoyaltyTokens, tokens);
    EXPECT_EQ(state->TotalStars, stars);
    EXPECT_EQ(state->CurrentLevel, 1);

    modal->OnContinueClicked();
    modal->OnContinueClicked();
    EXPECT_EQ(state->CurrentLevel, 2) << "continue advances once";
}

// The rewards are paid when the level completes; a quit before the modal's continue must not let the
// next start reopen the level and pay it again.
TEST_F(GameManagerLevel, RewardsPaidBeforeContinueArePaidOnceAcrossAQuit)
{
    Start(true);
    CompleteWithSpins(5);
    // Copied before the quit, because state is a raw pointer into the first manager and Start
    // replaces it below.
    const int coins = state->Coins;
    const int stars = state->TotalStars;
    Engine::Runtime::Quit();
    Engine::Runtime::Reset();

    // Start would otherwise pass the first launch's modal on to the new manager.
    modal = nullptr;
    Start(false);
    EXPECT_EQ(state->CurrentLevel, 2) << "the paid level is stored as passed";
    EXPECT_EQ(state->Coins, coins);
    EXPECT_EQ(state->TotalStars, stars);
    EXPECT_EQ(state->LevelProg, 0);
    EXPECT_EQ(state->LevelSpins, 0);
}

// A kill right after a level's token award is recorded must find the level passed in the same save,
// or the next start would reopen the level and award it again.
TEST_F(GameManagerLevel, ALevelsPassAndItsTokenAwardLandInOneSave)
{
    Start(true);
    CompleteWithSpins(5);
    EXPECT_NE(Engine::PlayerPrefs::GetString("kr_pending_earns").find("level_up|200|"), std::string::npos);
    // The defaults here and below differ from the expected values, so a key that was never written
    // fails the check.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_current_level", 1), 2) << "stored as passed before the modal's continue";
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_coins", -1), state->Coins);
}

TEST_F(GameManagerLevel, MissionPaysOnceAlsoAfterARestart)
{
    Start(false);
    const int coins = state->Coins;
    const int tokens = state->LoyaltyTokens;
    // Twelve bumps finish the mission. The coins and tokens are compared once after the loop, so a
    // reward paid on more than one bump would show.
    for (int spin = 0; spin < 12; ++spin) {
        gm->BumpMission("spins", 1);
    }
    EXPECT_EQ(state->Coins - coins, 500);
    EXPECT_EQ(state->LoyaltyTokens - tokens, 100);
    EXPECT_TRUE(LogContains("[Kelvaro] Mission 'spins' done · +100 tokens · total="));

    gm->RestartGame();
    // The finished mission ignores the extra bump and stays at 12, even in a new run, while one
    // bump of another mission pays nothing by itself.
    gm->BumpMission("spins", 1);
    gm->BumpMission("wins", 1);
    EXPECT_EQ(state->Coins - coins, 500);
    EXPECT_EQ(state->GetMission("spins")->Current, 12);
}

TEST_F(GameManagerLevel, ACompletedLevelSoundsItsCompletionAndItsTokens)
{
    Start(false);
    // Recording begins after the manager has started, so sounds from its start are left out.
    RecordSounds();
    CompleteWithSpins(1);
    const std::vector<std::string> played = SoundsPlayed();
    EXPECT_NE(std::find(played.begin(), played.end(), "sfx_level_complete"), played.end());
    EXPECT_NE(std::find(played.begin(), played.end(), "sfx_token_earned"), played.end());
}

TEST_F(GameManagerLevel, MilestonesCrossedByOneClearEachShowTheirText)
{
    Start(false);
    const Engine::Ref<Engine::RectTransform> layer = AttachFlyLayer();

    // One jump from 900 to 5200 passes three thresholds, and each must get its own text, lowest
    // first.
    gm->CheckScoreMilestones(900, 5200);
    EXPECT_EQ(TextsUnder(layer), (std::vector<std::string>{"1,000 POINTS!", "2,500 POINTS!", "5,000 POINTS!"}));

    Seconds(1.2f);
    EXPECT_TRUE(TextsUnder(layer).empty()) << "each text removes itself after 1.1 s";
}

TEST_F(GameManagerLevel, NewBestIsCelebratedOncePerRun)
{
    // Stored before Start, so the manager begins its run with a best to beat.
    Engine::PlayerPrefs::SetInt("kr_high_score", 4000);
    Start(false);
    const Engine::Ref<Engine::RectTransform> layer = AttachFlyLayer();

    // Reaching 4000 exactly already counts as a new best. The step crosses no milestone, so the
    // celebration is the only text.
    gm->CheckScoreMilestones(3990, 4000);
    EXPECT_EQ(TextsUnder(layer), (std::vector<std::string>{"NEW BEST!"}));
    gm->CheckScoreMilestones(3995, 4100);
    EXPECT_EQ(TextsUnder(layer).size(), 1u) << "the best is crossed again, but this run has celebrated it";

    gm->RestartGame();
    gm->CheckScoreMilestones(3990, 4000);
    // No time passes between the calls, so the first text is still on the layer and the second one
    // brings the count to two.
    EXPECT_EQ(TextsUnder(layer).size(), 2u) << "a restart starts a new run";
}

TEST_F(GameManagerLevel, NoStoredBestNoCelebration)
{
    Start(false);
    const Engine::Ref<Engine::RectTransform> layer = AttachFlyLayer();
    // The score stays below the first milestone of 1,000, so any text found here could only be a
    // celebration of a best that does not exist.
    gm->CheckScoreMilestones(0, 500);
    EXPECT_TRUE(TextsUnder(layer).empty());
}

} // namespace
} // namespace GameplayTest
