/*
 * Loads the menu, presses its buttons or the Esc key, and checks which panels show, which one is
 * in front, what sounds and log lines come out and what is stored. Preferences and any stepped
 * clock are set before the load, because the wake already reads them; most tests then run frames
 * past the opening lockout before pressing. Tables of member pointers and small functions name
 * buttons and panels without needing a controller, so one loop can apply a row to the menu at
 * hand. The sound checks count on Sounds() handing back what was played since its last call, so
 * each covers just the steps before it.
 */
#include "Support/MenuFixture.h"

#include "Engine/Events/Keyboard.h"
#include "Engine/Loop/HeadlessClock.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Time.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/Account/VerificationFlowController.h"
#include "UI/Menu/LeaderboardController.h"
#include "UI/Menu/MenuController.h"
#include "UI/Text/SpriteNumber.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace UiTest {
namespace {

using Kelvaro::UI::MenuController;
using Engine::PlayerPrefs;
using Strings = std::vector<std::string>;

using MenuControllerTest = MenuFixture;

// A null panel counts as not shown. A missing panel therefore fails a check that it is open but
// passes a check that it is closed, which is why some tests first assert that the panel exists.
bool Shown(const Engine::Ref<Engine::GameObject>& panel)
{
    return panel && panel->ActiveSelf();
}

// In front means last among its siblings: under a parent with five children, the index has to be
// 4. The panel and its parent are used without a null check, so the panel must exist and must not
// be a root object.
bool InFront(const Engine::Ref<Engine::GameObject>& panel)
{
    const Engine::Ref<Engine::Transform> transform = panel->GetTransform();
    return transform->GetSiblingIndex() == transform->Parent()->ChildCount() - 1;
}

TEST_F(MenuControllerTest, WakeShowsTheTitleScoreAndTheBalancesAndStartsWithThePanelsHidden)
{
    // These go in before the load, since the title score and balances are read at the wake. The
    // gems key is left out on purpose so that the missing-balance case is covered, and 2500 is
    // large enough to need a thousands separator.
    PlayerPrefs::SetInt("kr_score", 1234);
    PlayerPrefs::SetInt("kr_coins", 2500);
    PlayerPrefs::SetInt("kr_tokens", 7);
    Engine::Ref<MenuController> menu = LoadMenu();
    ASSERT_TRUE(menu);

    EXPECT_EQ(menu->allTimeScoreNumber->Value(), 1234);
    EXPECT_TRUE(menu->allTimeScoreNumber->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(LogContains("[Menu] AllTimeScore = 1234"));
    EXPECT_EQ(menu->coinsText->text, "2,500");
    EXPECT_EQ(menu->gemsText->text, "0") << "an absent balance reads 0";
    EXPECT_EQ(menu->tokensText->text, "7");
    for (const Engine::Ref<Engine::GameObject>& panel : {menu->howToPlayModal, menu->settings.settingsModal, menu->tokensModal}) {
        ASSERT_TRUE(panel);
        EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
    }
    // Two frames let anything that starts after the wake run too, so a sound played late in the
    // start-up would also be caught.
    Frames(2);
    EXPECT_TRUE(Sounds().empty()) << "the start-up is silent";
}

TEST_F(MenuControllerTest, AControllerWithNothingWiredWarnsAboutTheTitleScoreAndStillStarts)
{
    // The empty setup function leaves the controller's references unset before it wakes. The two
    // frames that follow show that its later steps cope with that as well, not just the wake.
    Engine::Ref<MenuController> menu = AddWoken<MenuController>("MenuController", [](MenuController&) {});
    EXPECT_TRUE(LogContains("[Menu] allTimeScoreNumber is NULL — title score wiring broken"));
    Frames(2);
    EXPECT_TRUE(menu);
}

// The wake hides five panels itself, whatever state the scene leaves them in, and leaves the others
// (here the daily panels) as the scene gave them.
TEST_F(MenuControllerTest, TheWakeHidesItsFivePanelsEvenWhenTheSceneLeavesThemShown)
{
    // The objects are left active as created; the two daily panels, which the test never
    // activates, are expected to read as shown at the end.
    const auto shownPanel = [](const std::string& name) { return Engine::GameObject::Create(name); };
    // The panels are assigned inside the setup function because the controller must already hold
    // them when its wake hides them.
    Engine::Ref<MenuController> menu = AddWoken<MenuController>("MenuController", [&](MenuController& m) {
        m.howToPlayModal = shownPanel("HowToPlay");
        m.settings.settingsModal = shownPanel("Settings");
        m.tokensModal = shownPanel("Tokens");
        m.account.deleteConfirmModal = shownPanel("DeleteConfirm");
        m.rewards.rewardsModal = shownPanel("Rewards");
        m.daily.questsModal = shownPanel("Quests");
        m.daily.mysteryModal = shownPanel("Mystery");
    });

    for (const Engine::Ref<Engine::GameObject>& panel : {menu->howToPlayModal, menu->settings.settingsModal, menu->tokensModal,
                                                         menu->account.deleteConfirmModal, menu->rewards.rewardsModal}) {
        EXPECT_FALSE(panel->ActiveSelf()) << panel->Name();
    }
    EXPECT_TRUE(Shown(menu->daily.questsModal));
    EXPECT_TRUE(Shown(menu->daily.mysteryModal));
    Frames(1);
    EXPECT_TRUE(Sounds().empty()) << "hidden without a click";
}

// Buttons that ignore taps for the first quarter second, and what each opens.
struct LockedRow {
    const char* name;
    // A pointer to member, joined to a live controller with .* at the press, so the constant table
    // can exist before any menu is loaded.
    Engine::Ref<Engine::Button> MenuController::* button;
    // A function rather than a second member pointer, because some panels sit inside nested
    // members such as settings, which a pointer to a MenuController member can't reach.
    Engine::Ref<Engine::GameObject> (*panel)(const MenuController&);
};

const LockedRow LockedRows[] = {
    {"howToPlay", &MenuController::howToPlayButton, [](const MenuController& menu) { return menu.howToPlayModal; }},
    {"settings", &MenuController::settingsButton, [](const MenuController& menu) { return menu.settings.settingsModal; }},
};

TEST_F(MenuControllerTest, OpenButtonsIgnoreTapsForAQuarterSecondOfRealTime)
{
    // With steps of 0.05 s, four frames end at 0.2 s and the fifth at 0.25 s, one on each side of
    // the limit. The clock is set before the load so that the wake is timed on it too.
    Engine::Runtime::SetClock(std::make_unique<Engine::HeadlessClock>(0.05));
    Engine::Ref<MenuController> menu = LoadMenu();
    Frames(4);
    ASSERT_TRUE(menu->ClickLocked()) << "0.2 s after the wake";
    for (const LockedRow& row : LockedRows) {
        SCOPED_TRACE(row.name);
        ((*menu).*row.button)->Press();
        EXPECT_FALSE(Shown(row.panel(*menu)));
    }
    // The log line is checked here instead of the scene, because a scene change would show only at
    // the end of a frame.
    menu->playButton->Press();
    EXPECT_FALSE(LogContains("[Menu] Loading Play scene…"));
    EXPECT_TRUE(Sounds().empty()) << "a locked tap makes no sound";

    // One more step reaches the limit itself, and a press at exactly 0.25 s must already count.
    Frames(1);
    ASSERT_FALSE(menu->ClickLocked()) << "0.25 s after the wake";
    for (const LockedRow& row : LockedRows) {
        SCOPED_TRACE(row.name);
        ((*menu).*row.button)->Press();
        EXPECT_TRUE(Shown(row.panel(*menu)));
        EXPECT_EQ(Sounds(), Strings{"click"});
    }
}

// The leaderboard button waits out the lockout like the other open buttons, then punches, clicks once
// for the tap and once for the panel it shows in front.
TEST_F(MenuControllerTest, TheLeaderboardOpensAfterTheLockoutWithAPunchAndTwoClicks)
{
    Engine::Runtime::SetClock(std::make_unique<Engine::HeadlessClock>(0.05));
    Engine::Ref<MenuController> menu = LoadMenu();
    ASSERT_TRUE(menu->leaderboardButton && menu->leaderboardModal);
    // Again 0.2 s, still inside the lockout, so this first press must leave no trace.
    Frames(4);
    menu->leaderboardButton->Press();
    EXPECT_FALSE(Shown(menu->leaderboardModal));
    EXPECT_TRUE(Sounds().empty());

    Frames(1);
    menu->leaderboardButton->Press();
    EXPECT_TRUE(Shown(menu->leaderboardModal));
    EXPECT_TRUE(InFront(menu->leaderboardModal));
    EXPECT_EQ(Sounds(), (Strings{"click", "click"}));
    // The punch changes the scale over time, so a frame has to pass before it can be seen. The ten
    // frames after that give it another 0.5 s to return to 1.
    Frames(1);
    EXPECT_NE(menu->leaderboardButton->GetTransform()->LocalScale().x, 1.0f) << "the button punches";
    Frames(10);
    EXPECT_FLOAT_EQ(menu->leaderboardButton->GetTransform()->LocalScale().x, 1.0f) << "and settles";

    // The panel's fetch has no server to reach: let it give up, so no waiting task outlives the test.
    for (int frame = 0; frame < 2000 && menu->leaderboardController->IsFetching(); ++frame) {
        // At 0.05 s a frame, the 2,000 frames limit the wait to 100 s of clock time. A fetch that
        // never ends then fails the check below instead of hanging the run.
        Frames(1);
    }
    EXPECT_FALSE(menu->leaderboardController->IsFetching());
}

TEST_F(MenuControllerTest, TheTimeScaleDoesNotStretchTheLockout)
{
    Engine::Ref<MenuController> menu = LoadMenu();
    // With scaled time stopped, a lockout counted in scaled time would never end. The 0.3 s that
    // follow are real time, just past the 0.25 s limit, so the press must work.
    Engine::Time::SetTimeScale(0.0f);
    Seconds(0.3f);
    menu->howToPlayButton->Press();
    EXPECT_TRUE(Shown(menu->howToPlayModal));
    // The scale belongs to Engine::Time, not to this menu, so it is put back. The check above is
    // an EXPECT, which lets a failing test still reach this line.
    Engine::Time::SetTimeScale(1.0f);
}

// An open button, the panel it shows and the panel's close button.
struct PanelRow {
    const char* name;
    Engine::Ref<Engine::Button> MenuController::* open;
    Engine::Ref<Engine::GameObject> (*panel)(const MenuController&);
    Engine::Ref<Engine::Button> (*close)(const MenuController&);
};

const PanelRow PanelRows[] = {
    {"howToPlay", &MenuController::howToPlayButton, [](const MenuController& menu) { return menu.howToPlayModal; },
     [](const MenuController& menu) { return menu.howToPlayClose; }},
    {"settings", &MenuController::settingsButton, [](const MenuController& menu) { return menu.settings.settingsModal; },
     [](const MenuController& menu) { return menu.settings.settingsClose; }},
    {"tokens", &MenuController::tokensButton, [](const MenuController& menu) { return menu.tokensModal; },
     [](const MenuController& menu) { return menu.tokensClose; }},
};

TEST_F(MenuControllerTest, EachPanelOpensInFrontWithItsEntranceAndClosesWithOneClickEach)
{
    Engine::Ref<MenuController> menu = LoadMenu();
    // Gets past the lockout, which would otherwise swallow the first two rows' presses.
    Seconds(0.3f);
    for (const PanelRow& row : PanelRows) {
        SCOPED_TRACE(row.name);
        const Engine::Ref<Engine::GameObject> panel = row.panel(*menu);
        ((*menu).*row.open)->Press();
        ASSERT_TRUE(Shown(panel));
        EXPECT_TRUE(InFront(panel));
        // Read with no frame run since the press, so the scale still has its starting value; after
        // a frame the entrance could have moved it. The panel must have a child named "Panel", as
        // the result of Find is used directly.
        EXPECT_FLOAT_EQ(panel->GetTransform()->Find("Panel")->LocalScale().x, 0.85f) << "the entrance punch starts";
        EXPECT_EQ(Sounds(), Strings{"click"});

        // Closing before the next row keeps the rows apart: the next panel opens with this one
        // already hidden and its click already taken from the record.
        row.close(*menu)->Press();
        EXPECT_FALSE(Shown(panel));
        EXPECT_EQ(Sounds(), Strings{"click"});
    }
}

// Walks the whole tree under root and counts root itself as well. A root named "CloseButton" with
// one such grandchild gives 2. The root must not be null.
int CountNamed(const Engine::Ref<Engine::Transform>& root, const std::string& name)
{
    int count = root->Name() == name ? 1 : 0;
    for (int i = 0; i < root->ChildCount(); ++i) {
        count += CountNamed(root->GetChild(i), name);
    }
    return count;
}

// A panel, the button that closes it and that button's name.
struct CloserRow {
    const char* name;
    Engine::Ref<Engine::GameObject> (*panel)(const MenuController&);
    Engine::Ref<Engine::Button> (*close)(const MenuController&);
    // The object name expected on the wired button; it also decides how many "CloseButton" objects
    // the panel may hold.
    const char* closer;
};

const CloserRow CloserRows[] = {
    {"howToPlay", [](const MenuController& m) { return m.howToPlayModal; },
     [](const MenuController& m) { return m.howToPlayClose; }, "GotItButton"},
    {"tokens", [](const MenuController& m) { return m.tokensModal; },
     [](const MenuController& m) { return m.tokensClose; }, "OkButton"},
    {"settings", [](const MenuController& m) { return m.settings.settingsModal; },
     [](const MenuController& m) { return m.settings.settingsClose; }, "CloseButton"},
    {"streak", [](const MenuController& m) { return m.daily.dailyStreakModal; },
     [](const MenuController& m) { return m.daily.dailyCloseButton; }, "CloseButton"},
    {"mystery", [](const MenuController& m) { return m.daily.mysteryModal; },
     [](const MenuController& m) { return m.daily.mysteryCloseButton; }, "CloseButton"},
    {"quests", [](const MenuController& m) { return m.daily.questsModal; },
     [](const MenuController& m) { return m.daily.questsCloseButton; }, "CloseButton"},
    {"themes", [](const MenuController& m) { return m.themeShop.themesModal; },
     [](const MenuController& m) { return m.themeShop.themesCloseButton; }, "CloseButton"},
    {"rewards", [](const MenuController& m) { return m.rewards.rewardsModal; },
     [](const MenuController& m) { return m.rewards.rewardsCloseButton; }, "CloseButton"},
    {"leaderboard", [](const MenuController& m) { return m.leaderboardModal; },
     [](const MenuController& m) { return m.leaderboardClose; }, "CloseButton"},
};

// Each panel has one way out: the ✕ in its corner, or, for how to play and tokens, only its own button.
TEST_F(MenuControllerTest, EachPanelHasOneCloserInsideIt)
{
    Engine::Ref<MenuController> menu = LoadMenu();
    for (const CloserRow& row : CloserRows) {
        SCOPED_TRACE(row.name);
        const Engine::Ref<Engine::GameObject> panel = row.panel(*menu);
        const Engine::Ref<Engine::Button> close = row.close(*menu);
        ASSERT_TRUE(panel && close);
        EXPECT_EQ(close->Name(), row.closer);
        EXPECT_TRUE(close->GetTransform()->IsChildOf(panel->GetTransform()));
        // A row closed by "CloseButton" must hold exactly one, which the checks above have shown
        // to be the wired one. For "GotItButton" or "OkButton" the count must be 0, so a stray
        // corner button fails. The std::string is needed because comparing two char pointers would
        // compare addresses, not text.
        EXPECT_EQ(CountNamed(panel->GetTransform(), "CloseButton"), std::string(row.closer) == "CloseButton" ? 1 : 0);
    }
}

// A panel, a dialog opened over it, and whether Esc over that dialog closes it (as its own close or cancel
// would) rather than doing nothing; never does Esc close the panel behind an open dialog.
struct EscRow {
    const char* name;
    Engine::Ref<Engine::Button> MenuController::* openBehind;
    Engine::Ref<Engine::GameObject> (*behind)(const MenuController&);
    // Runs after openBehind and may do more than press a button, such as switching buttons off
    // once the dialog is up.
    void (*openFront)(MenuController&);
    Engine::Ref<Engine::GameObject> (*front)(const MenuController&);
    bool closes;
};

const EscRow EscRows[] = {
    {"tokens over settings", &MenuController::settingsButton, [](const MenuController& m) { return m.settings.settingsModal; },
     [](MenuController& m) { m.tokensButton->Press(); }, [](const MenuController& m) { return m.tokensModal; }, true},
    {"delete confirmation over settings", &MenuController::settingsButton,
     [](const MenuController& m) { return m.settings.settingsModal; }, [](MenuController& m) { m.account.deleteAccountBtn->Press(); },
     [](const MenuController& m) { return m.account.deleteConfirmModal; }, true},
    // As while a deletion runs.
    {"delete confirmation with its buttons off", &MenuController::settingsButton,
     [](const MenuController& m) { return m.settings.settingsModal; },
     [](MenuController& m) {
         m.account.deleteAccountBtn->Press();
         // With confirm and cancel both off, Esc must leave the dialog open, so it can't get round
         // a disabled cancel button.
         m.account.deleteConfirmBtn->interactable = false;
         m.account.deleteCancelBtn->interactable = false;
     },
     [](const MenuController& m) { return m.account.deleteConfirmModal; }, false},
    {"redemption over rewards", &MenuController::rewardsButton, [](const MenuController& m) { return m.rewards.rewardsModal; },
     [](MenuController& m) { m.rewards.rewardCardButtons[0]->Press(); },
     [](const MenuController& m) { return m.rewards.verificationFlow->modalRoot; }, true},
};

// Esc acts on what is in front, one a press, then does nothing with nothing open.
TEST_F(MenuControllerTest, EscActsOnTheDialogInFrontFirst)
{
    // Exactly the price of the first reward, so that pressing the first card opens the redemption
    // dialog in the last row.
    PlayerPrefs::SetInt("kr_tokens", MenuController::PlaceholderCatalog[0].TokenCost);
    for (const EscRow& row : EscRows) {
        SCOPED_TRACE(row.name);
        // A fresh menu for each row, since the row that Esc doesn't close ends with both of its
        // panels still open.
        Engine::Ref<MenuController> menu = LoadMenu();
        Seconds(0.3f);
        ((*menu).*row.openBehind)->Press();
        row.openFront(*menu);
        const Engine::Ref<Engine::GameObject> behind = row.behind(*menu);
        const Engine::Ref<Engine::GameObject> front = row.front(*menu);
        // The order matters: Shown is false for a null panel, which stops the expression before
        // InFront would use it.
        ASSERT_TRUE(Shown(behind) && Shown(front) && InFront(front));

        // For a closing row, press 1 hides the front and leaves the panel behind, press 2 hides
        // that one, and press 3 finds nothing open. For the other row both panels must stay shown
        // through all three presses.
        for (int press = 1; press <= 3; ++press) {
            Engine::Keyboard::Press(Engine::Keyboard::Escape);
            Frames(1);
            EXPECT_EQ(Shown(front), !row.closes) << press;
            EXPECT_EQ(Shown(behind), !row.closes || press == 1) << press;
        }
        // Also covers the third press: with nothing left open, Esc must not leave the menu scene.
        EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Menu");
    }
}

TEST_F(MenuControllerTest, TheTokensButtonAndTheCloseButtonsActAtOnce)
{
    Engine::Ref<MenuController> menu = LoadMenu();
    // Makes sure the lockout is still on; without it the presses below would prove nothing about
    // acting at once.
    ASSERT_TRUE(menu->ClickLocked());
    menu->tokensButton->Press();
    EXPECT_TRUE(Shown(menu->tokensModal));
    menu->tokensClose->Press();
    EXPECT_FALSE(Shown(menu->tokensModal));
    EXPECT_EQ(Sounds(), (Strings{"click", "click"}));
}

TEST_F(MenuControllerTest, ThePlayButtonClicksLogsAndLoadsThePlaySceneAtTheFramesEnd)
{
    Engine::Ref<MenuController> menu = LoadMenu();
    Seconds(0.3f);
    menu->playButton->Press();
    EXPECT_TRUE(LogContains("[Menu] Loading Play scene…"));
    EXPECT_EQ(Sounds(), Strings{"click"});
    // The press only asks for the load, so the menu is still the active scene until the frame has
    // run.
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Menu");
    Frames(1);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Play");
    // The reference turns false once its object is destroyed, so menu must not be used past this
    // point.
    EXPECT_FALSE(menu) << "the play scene replaces the controller";
}

// The stored intro flag at start and whether the how-to-play panel comes up by itself.
struct IntroCase {
    const char* name;
    // A negative value means that the key is not written at all, as opposed to being stored as
    // some number.
    int stored;
    bool shows;
};

const IntroCase IntroCases[] = {
    {"absent", -1, true},
    {"seen", 1, false},
    {"anything else is unseen", 2, true},
};

TEST_F(MenuControllerTest, TheFirstRunIntroShowsSilentlyUntilSeenAndOnlyOncePerProcess)
{
    for (const IntroCase& intro : IntroCases) {
        SCOPED_TRACE(intro.name);
        // The menu looks for the intro once per process. Without this reset, the first row would
        // use up that check and the third could not show the panel.
        MenuController::ForgetIntroCheck();
        PlayerPrefs::DeleteKey(MenuController::PrefSeenIntro);
        if (intro.stored >= 0) {
            PlayerPrefs::SetInt(MenuController::PrefSeenIntro, intro.stored);
        }
        Engine::Ref<MenuController> menu = LoadMenu();
        EXPECT_EQ(Shown(menu->howToPlayModal), intro.shows);
        // A shown intro is recorded as 1, so the stored 2 is overwritten. When nothing is shown
        // the stored value stays, here the 1 of the "seen" row.
        EXPECT_EQ(PlayerPrefs::GetInt(MenuController::PrefSeenIntro, 0), intro.shows ? 1 : intro.stored);
        EXPECT_TRUE(Sounds().empty());
    }
    // The flag is gone, which alone would bring the intro up, but the check is not forgotten this
    // time. The process-wide memory is what has to hold the panel back.
    PlayerPrefs::DeleteKey(MenuController::PrefSeenIntro);
    Engine::Ref<MenuController> again = LoadMenu();
    EXPECT_FALSE(Shown(again->howToPlayModal)) << "a later load of the menu in the same process";
}

} // namespace
} // namespace UiTest
