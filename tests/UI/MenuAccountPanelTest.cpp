/*
 * Runs the menu's account panel against a live game server: the status line, platform sign-in,
 * account deletion and the referral share. A test usually arranges the server or the sign-in
 * plugin, opens the menu through OpenMenu and presses the panel's buttons, then reads labels,
 * stored preferences, sounds and the log. The device starts with its own token balance, so a
 * balance taken from the server can be told from the local one. Work in flight is looked at while
 * the backend worker is held. Preferences, clock and plugin are shared by the process, so tests
 * restore or reset what they change.
 */
#include "Support/BackendWorkerHold.h"
#include "Support/LiveBackendFixture.h"
#include "Support/MenuFixture.h"

#include "Backend/AuthManager.h"
#include "Backend/BackendInit.h"
#include "Backend/PlatformSignInBridge.h"
#include "Engine/Events/Keyboard.h"
#include "Engine/Loop/Application.h"
#include "Engine/Loop/Time.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Image.h"
#include "Gameplay/GameManager.h"
#include "Platform/Android/Activity.h"
#include "Platform/Android/ShareSheet.h"
#include "Platform/Backend/BackendError.h"
#include "Platform/SignIn/AccountChooser.h"
#include "Platform/SignIn/SignInClient.h"
#include "UI/Account/MenuAccountPanel.h"
#include "Backend/TokenWallet.h"
#include "UI/Menu/MenuController.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace UiTest {
namespace {

using Engine::PlayerPrefs;
using Engine::Ref;
using Kelvaro::Backend::AuthManager;
using Kelvaro::Gameplay::GameManager;
using Kelvaro::UI::MenuAccountPanel;
using Kelvaro::UI::MenuController;
using Platform::Backend::BackendError;
using Platform::SignIn::SignInClient;
using Platform::SignIn::SignInSettings;
using Strings = std::vector<std::string>;

constexpr const char* Phone = "+15552223333";
// Differs from the server balances of 0 and 250 that the tests expect to arrive, so a changed
// value shows that the server's was taken.
constexpr int LocalTokens = 77;
constexpr const char* Elsewhere = "MenuAccountPanelTest.Elsewhere";

// The real menu against a live game server, with the player signed in anonymously as at every first
// start; the sign-in plugin picks the first device account unless a test says otherwise.
class MenuAccountPanelTest : public EngineTest::WithLiveServer<MenuFixture> {
protected:
    void SetUp() override
    {
        WithLiveServer::SetUp();
        Answer(SignInSettings::Answer::PickAccount);
        me = StartSignedIn()->CurrentUser()->UserId;
        PlayerPrefs::SetInt(Kelvaro::Backend::TokenWallet::PrefTokens, LocalTokens);
    }
    void TearDown() override
    {
        // A test may stop the game clock or switch off the share targets, and both would otherwise
        // carry over into the next test.
        Engine::Time::SetTimeScale(1.0f);
        Platform::Android::Activity::SetShareTargetsAvailable(true);
        WithLiveServer::TearDown();
        // The second server goes last, after the fixture's own teardown.
        issuer.reset();
    }
    void ResetProcessState() override
    {
        SignInClient::Reset();
        Kelvaro::Backend::PlatformSignInBridge::ResetForTests();
    }
    static void Answer(SignInSettings::Answer answer)
    {
        // Only the answer is set; the other settings keep their defaults.
        SignInSettings settings;
        settings.answer = answer;
        SignInClient::Configure(settings);
    }

    // The menu, loaded and past its click lockout, with the settings panel open and its sounds forgotten.
    Ref<MenuController> OpenMenu()
    {
        menu = LoadMenu();
        // The menu ignores some taps shortly after loading, so the settings button is pressed only
        // after 0.3 s.
        Seconds(0.3f);
        menu->settingsButton->Press();
        // Reading the sounds also empties the record, so a test that follows sees only its own
        // clicks.
        Sounds();
        return menu;
    }
    // Lets the menu's start-up sync take the server's balance (one other than the device's), then gives the
    // device its own balance back, so that a later write is the sign-in's.
    void AwaitStartUpSync()
    {
        FramesUntil([] { return PlayerPrefs::GetInt(Kelvaro::Backend::TokenWallet::PrefTokens, -1) != LocalTokens; });
        PlayerPrefs::SetInt(Kelvaro::Backend::TokenWallet::PrefTokens, LocalTokens);
        // Brings the shown balance back in line with the stored one.
        menu->RefreshBalances();
    }
    // Taps the sign-in button and runs frames until the sign-in has ended (the button takes taps again).
    void SignIn()
    {
        menu->account.platformSignInBtn->Press();
        FramesUntil([this] { return menu->account.platformSignInBtn->interactable; });
    }
    std::string Status() const { return menu->account.platformSignInStatus->text; }
    std::shared_ptr<const Engine::Sprite> SignInSprite() const
    {
        return menu->account.platformSignInBtn->GetComponent<Engine::Image>()->sprite;
    }
    // The account's token balance on the server. The server restarts where the client finds it.
    void SetServerBalance(long long balance)
    {
        server->ExecuteSql("UPDATE accounts SET balance = " + std::to_string(balance) + " WHERE uid = '" + me + "';");
    }
    // Platform ID tokens from another server, which this player's server does not take.
    void IssueTokensElsewhere() { issuer.emplace(); }

    // The platform account linked without the menu, as on another visit.
    void LinkPlatformAccount()
    {
        // Goes through the bridge and the account manager directly, without a menu. The tokens are
        // read with value(), so the plugin must be set to pick an account.
        const auto tokens = FramesUntilDone(Kelvaro::Backend::PlatformSignInBridge::SignInAsync());
        FramesUntilDone(AuthManager::Instance()->LinkOrSignInPlatformAsync(tokens.value().first, tokens.value().second));
    }
    void LinkPhone()
    {
        FramesUntilDone(AuthManager::Instance()->SendPhoneVerificationAsync(Phone));
        // The code can be read only after the send has finished, since the server creates it while
        // handling that call.
        FramesUntilDone(AuthManager::Instance()->LinkPhoneCredentialAsync("", server->LatestSmsCode(Phone)));
    }

    // Looks at the whole hierarchy, so a view inside a closed modal counts as hidden.
    bool Shown(const Ref<Engine::GameObject>& view) const { return view->ActiveInHierarchy(); }
    // Confirms the deletion, looks at the panel and presses Esc while the server call is surely in flight, and
    // waits for its end.
    void Confirm()
    {
        {
            // The inner block ends the hold before the wait below. With the worker still held, the
            // deletion could not be answered and the wait would not end.
            const EngineTest::BackendWorkerHold deleting;
            menu->account.deleteConfirmBtn->Press();
            EXPECT_TRUE(Shown(menu->account.deleteInFlightView));
            EXPECT_FALSE(Shown(menu->account.deleteConfirmView));
            EXPECT_EQ(menu->account.deleteStatusText->text, MenuAccountPanel::DeletingText);
            EXPECT_FALSE(menu->account.deleteConfirmBtn->interactable);
            EXPECT_FALSE(menu->account.deleteCancelBtn->interactable);
            Engine::Keyboard::Press(Engine::Keyboard::Escape);
            // The key press is taken in during a frame, so one has to pass before the look.
            Frames(1);
            EXPECT_TRUE(menu->account.deleteConfirmModal->ActiveSelf()) << "Esc does nothing while the deletion runs";
            EXPECT_TRUE(menu->settings.settingsModal->ActiveSelf());
        }
        // The in-flight view goes away after success and after failure alike, so callers check
        // which of the two it was.
        FramesUntil([this] { return !Shown(menu->account.deleteInFlightView); });
    }

    std::string me;
    Ref<MenuController> menu;
    // A second server whose ID tokens the player's own server refuses; empty unless a test asks
    // for it.
    std::optional<EngineTest::LiveServer> issuer;
};

TEST_F(MenuAccountPanelTest, TheStatusLineSaysWhetherTheAccountIsLinked)
{
    OpenMenu();
    EXPECT_EQ(Status(), "Sync your rewards, tokens, and coins across devices.") << "anonymous";
    EXPECT_EQ(SignInSprite(), menu->account.spritePlatformSignIn);
    EXPECT_TRUE(menu->account.platformSignInBtn->interactable);

    // The states build on each other: a phone link gives a linked account without an e-mail, and
    // the platform account linked later adds one. The menu is loaded anew each time to check what
    // it shows on opening.
    LinkPhone();
    OpenMenu();
    EXPECT_EQ(Status(), "Signed in. Your rewards, tokens, and coins are synced.") << "linked without an e-mail";
    EXPECT_EQ(SignInSprite(), menu->account.spritePlatformSignedIn);
    EXPECT_FALSE(menu->account.platformSignInBtn->interactable);

    LinkPlatformAccount();
    OpenMenu();
    EXPECT_EQ(Status(), "Signed in as player.one@example.com");
    EXPECT_FALSE(menu->account.platformSignInBtn->interactable);

    Engine::Object::Destroy(AuthManager::Instance()->GetGameObject());
    // Destroy takes effect with the frame, so the menu must not be opened before it has passed.
    Frames(1);
    OpenMenu();
    EXPECT_EQ(Status(), "Sync your rewards, tokens, and coins across devices.") << "no account manager";
    EXPECT_TRUE(menu->account.platformSignInBtn->interactable);
}

// The menu may open before the account manager knows the account, and the account may change while it is open.
TEST_F(MenuAccountPanelTest, TheStatusLineFollowsTheAccountManagerBecomingReadyAndTheAccountChanging)
{
    OpenMenu();
    // The menu stays open during the link, so the line has to change by itself.
    LinkPhone();
    FramesUntil([this] { return Status() == "Signed in. Your rewards, tokens, and coins are synced."; });
    EXPECT_FALSE(menu->account.platformSignInBtn->interactable);

    Engine::Object::Destroy(AuthManager::Instance()->GetGameObject());
    Frames(1);
    // Lets the backend start again from the beginning, as it does in a new process.
    Kelvaro::Backend::BackendInit::ResetForTests();
    {
        // Holding the worker keeps the account unknown while the menu opens, so the line shows the
        // anonymous text although the account is linked. The end of the block lets the start-up
        // finish.
        const EngineTest::BackendWorkerHold starting;
        AuthManager::AutoBootstrap();
        OpenMenu();
        EXPECT_EQ(Status(), "Sync your rewards, tokens, and coins across devices.") << "not known yet";
    }
    FramesUntil([this] { return Status() == "Signed in. Your rewards, tokens, and coins are synced."; });
    EXPECT_FALSE(menu->account.platformSignInBtn->interactable) << "a linked account is not offered the sign-in";
}

TEST_F(MenuAccountPanelTest, ASignInLinksTheAccountAndTheServersBalanceOfZeroReplacesTheLocalOne)
{
    OpenMenu();
    // The server's balance is 0 here. Without this wait, the start-up sync could store that same 0
    // and the check below would prove nothing about the sign-in.
    AwaitStartUpSync();
    SignIn();
    EXPECT_EQ(Sounds(), Strings{"click"});
    EXPECT_EQ(Status(), "Signed in! Your rewards, tokens, and coins are synced.");
    EXPECT_EQ(SignInSprite(), menu->account.spritePlatformSignedIn);
    EXPECT_TRUE(menu->account.platformSignInBtn->interactable) << "the sign-in's last step frees the button for this visit";
    EXPECT_EQ(AuthManager::Instance()->CurrentUser()->UserId, me) << "linked, not a new account";
    EXPECT_FALSE(AuthManager::Instance()->CurrentUser()->IsAnonymous);
    // The default of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(PlayerPrefs::GetInt(Kelvaro::Backend::TokenWallet::PrefTokens, -1), 0);
    EXPECT_EQ(menu->tokensText->text, "0");

    SignIn();
    EXPECT_EQ(Status(), "Signed in! Your rewards, tokens, and coins are synced.") << "a second tap runs it all again";
}

TEST_F(MenuAccountPanelTest, AnUnreadableServerBalanceKeepsTheLocalOne)
{
    SetServerBalance(3'000'000'000LL);  // past what a balance can hold
    OpenMenu();
    // There is no wait for the start-up sync here: it waits for the stored balance to change, and
    // an unreadable one leaves it at 77. The failed read costs only a warning; the sign-in itself
    // still counts as done.
    SignIn();
    EXPECT_EQ(Status(), "Signed in! Your rewards, tokens, and coins are synced.");
    EXPECT_TRUE(LogContains(Engine::LogLevel::Warning, "[TokenLedgerSync] FetchServerBalance failed: cannot convert"));
    EXPECT_EQ(PlayerPrefs::GetInt(Kelvaro::Backend::TokenWallet::PrefTokens, -1), LocalTokens);
    EXPECT_EQ(menu->tokensText->text, "77");
}

TEST_F(MenuAccountPanelTest, EveryOtherEndingShowsItsTextAndFreesTheButton)
{
    struct Ending {
        const char* what;
        std::function<void()> arrange;
        std::string status;
        bool errorLine;
    };
    // The order matters, since nothing is undone between the cases. The second sets the plugin
    // back from cancelling to picking an account, the third stops the server for the rest of the
    // test, and the last destroys the account manager that the others need.
    const std::vector<Ending> endings = {
        {"cancelled", [] { Answer(SignInSettings::Answer::Cancel); }, "Sign-in cancelled or failed. Try again.", false},
        {"refused by the server",
         [this] {
             Answer(SignInSettings::Answer::PickAccount);
             IssueTokensElsewhere();
         },
         "Sign-in failed. Try again.", true},
        {"server gone", [this] { server->Stop(); }, "Network error — check your connection and try again.", true},
        {"no account manager",
         [] {
             Engine::Object::Destroy(AuthManager::Instance()->GetGameObject());
         },
         "Auth not ready. Try again.", false},
    };
    for (const Ending& ending : endings) {
        ending.arrange();
        OpenMenu();
        // The log runs on through all cases, so the errors are counted before and after. Only a
        // refusal or a network failure adds a line; a cancelled sign-in and a missing manager add
        // none.
        const std::size_t errors = RecordedLog().Count(Engine::LogLevel::Error, "[Menu] Platform sign-in error: ");
        SignIn();
        EXPECT_EQ(Status(), ending.status) << ending.what;
        EXPECT_EQ(SignInSprite(), menu->account.spritePlatformSignIn) << ending.what;
        EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Error, "[Menu] Platform sign-in error: "), errors + (ending.errorLine ? 1 : 0))
            << ending.what;
    }
    EXPECT_TRUE(LogContains(Engine::LogLevel::Error, "[Menu] Platform sign-in error: network error"));
}

TEST_F(MenuAccountPanelTest, TheErrorTextFollowsTheChainAndStopsOnceItIsLong)
{
    const auto error = [](const std::string& message, std::vector<std::exception_ptr> inner = {}) {
        return std::make_exception_ptr(BackendError("AuthError", message, {}, std::move(inner)));
    };
    // One character short of where the chain stops, so one more message is still added after it.
    const std::string long199(199, 'x');
    const std::string crossing = "this one crosses the limit and stays whole";
    struct Case {
        const char* what;
        std::exception_ptr error;
        std::string text;
    };
    // Messages are joined from the outside in, and of several inner errors only the first is
    // followed. In the limit case 199 characters still let the next message in; it is added whole,
    // and the one after it is left out. In the character case the middle dot takes two bytes,
    // which makes 200 bytes but 199 characters, so the next message must still be added. A null
    // error gives an empty text.
    const std::vector<Case> cases = {
        {"own inner errors", error("A", {error("B", {error("C")})}), "A · B · C"},
        {"an aggregate's first inner error", std::make_exception_ptr(BackendError::Aggregate({error("B"), error("not this")})),
         "one or more errors occurred · B"},
        {"a plain error ends the chain", std::make_exception_ptr(std::runtime_error("socket closed")), "socket closed"},
        {"the limit", error(long199, {error(crossing, {error("never")})}), long199 + " · " + crossing},
        {"the limit in characters, not bytes", error(std::string(99, 'x') + "·" + std::string(99, 'x'), {error("kept")}),
         std::string(99, 'x') + "·" + std::string(99, 'x') + " · kept"},
        {"no error", nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MenuAccountPanel::ErrorChainText(c.error), c.text) << c.what;
    }
}

TEST_F(MenuAccountPanelTest, ASignInWhoseMenuWasLeftStillStoresTheBalance)
{
    // Set before the menu opens, so the start-up sync takes the 250 first. AwaitStartUpSync then
    // puts 77 back, and the 250 seen later can only come from the sign-in.
    SetServerBalance(250);
    OpenMenu();
    AwaitStartUpSync();
    menu->account.platformSignInBtn->Press();
    Engine::SceneManager::RegisterScene(Elsewhere, [] {});
    // The scene changes right after the press, while the sign-in is still under way. Its remaining
    // steps run without a menu and must neither stop nor touch the destroyed one.
    Engine::SceneManager::LoadSceneNow(Elsewhere);
    ASSERT_FALSE(menu);
    FramesUntil([] { return PlayerPrefs::GetInt(Kelvaro::Backend::TokenWallet::PrefTokens, -1) == 250; });
    Frames(2);
    EXPECT_FALSE(AuthManager::Instance()->CurrentUser()->IsAnonymous) << "the sign-in ran to its end";
}

TEST_F(MenuAccountPanelTest, TheAccountButtonsIgnoreTapsDuringTheLockoutButThePanelsOwnButtonsDoNot)
{
    menu = LoadMenu();
    // Opened by code, without waiting out the lockout as OpenMenu does.
    MenuController::Show(menu->settings.settingsModal, false);
    Sounds();
    // Still within the lockout; with the 0.1 s further down it adds up to the 0.3 s that OpenMenu
    // waits.
    Seconds(0.2f);
    menu->account.deleteAccountBtn->Press();
    menu->account.platformSignInBtn->Press();
    menu->account.referFriendButton->Press();
    EXPECT_FALSE(menu->account.deleteConfirmModal->ActiveSelf());
    EXPECT_TRUE(menu->account.platformSignInBtn->interactable);
    EXPECT_FALSE(LogContains("[Menu] Refer-a-friend share"));
    EXPECT_TRUE(Sounds().empty());
    // Also opened by code, because the delete button does not respond yet.
    MenuController::Show(menu->account.deleteConfirmModal, false);
    menu->account.deleteCancelBtn->Press();
    EXPECT_FALSE(menu->account.deleteConfirmModal->ActiveSelf()) << "cancel acts at once";
    EXPECT_EQ(Sounds(), Strings{"click"});

    Seconds(0.1f);
    menu->account.deleteAccountBtn->Press();
    EXPECT_TRUE(menu->account.deleteConfirmModal->ActiveSelf());
    menu->account.referFriendButton->Press();
    EXPECT_TRUE(LogContains("[Menu] Refer-a-friend share"));
    // Shows that the sign-in button works now and waits until that sign-in has ended, so none is
    // left running at the end of the test.
    SignIn();
}

TEST_F(MenuAccountPanelTest, ADeletionThatFailsTwiceThenSucceedsWipesTheDeviceAndReloadsTheMenuInRealTime)
{
    // Differs from the 125 starting coins, so both a wipe and its absence can be seen.
    PlayerPrefs::SetInt(GameManager::PrefCoins, 500);
    OpenMenu();
    menu->account.deleteAccountBtn->Press();
    EXPECT_TRUE(menu->account.deleteConfirmModal->ActiveSelf());
    EXPECT_TRUE(Shown(menu->account.deleteConfirmView));
    EXPECT_FALSE(Shown(menu->account.deleteInFlightView));
    EXPECT_FALSE(Shown(menu->account.deleteDoneView));
    EXPECT_EQ(menu->account.deleteStatusText->text, "");
    EXPECT_EQ(Sounds(), Strings{"click"});

    server->Stop();
    // The second round shows that a failure leaves the panel ready for another try. Each round
    // takes the sounds out of the record, so each must find exactly one click and one error.
    for (int attempt = 1; attempt <= 2; ++attempt) {
        Confirm();
        EXPECT_TRUE(Shown(menu->account.deleteConfirmView)) << attempt;
        EXPECT_EQ(menu->account.deleteStatusText->text, "Couldn't delete your account. Check your connection and try again.") << attempt;
        EXPECT_TRUE(menu->account.deleteConfirmBtn->interactable) << attempt;
        EXPECT_TRUE(menu->account.deleteCancelBtn->interactable) << attempt;
        EXPECT_EQ(Sounds(), (Strings{"click", "error"})) << attempt;
        EXPECT_EQ(PlayerPrefs::GetInt(GameManager::PrefCoins, -1), 500) << "nothing is wiped";
    }
    menu->account.deleteCancelBtn->Press();
    // Closing and opening the modal again goes back to the confirm view with an empty status text.
    menu->account.deleteAccountBtn->Press();
    EXPECT_EQ(menu->account.deleteStatusText->text, "") << "opening it again clears the failure";

    server->Resume();
    // With the game clock at 0, a restart that waited in game time would never come, so the delay
    // has to run in real time.
    Engine::Time::SetTimeScale(0.0f);
    Confirm();
    EXPECT_TRUE(Shown(menu->account.deleteDoneView));
    EXPECT_EQ(menu->account.deleteStatusText->text, "Account deleted. Restarting…");
    EXPECT_FALSE(menu->account.deleteConfirmBtn->interactable);
    EXPECT_FALSE(PlayerPrefs::HasKey(GameManager::PrefCoins));
    EXPECT_TRUE(LogContains(Engine::LogLevel::Info, "[AccountService] DeleteAccount → success=True")) << "the server deleted it";

    // The reload is due 1.2 s after the deletion: 1.1 s is still too early, and the further 0.15 s
    // makes 1.25 s.
    Seconds(1.1f);
    EXPECT_TRUE(menu) << "not before 1.2 s";
    Seconds(0.15f);
    EXPECT_FALSE(menu) << "the menu scene was loaded again, with the game clock stopped";
    // The old reference is dead after the reload, so the new menu is looked up by its type.
    const Ref<MenuController> fresh = Engine::GameObject::FindObjectOfType<MenuController>();
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->account.deleteConfirmModal->ActiveSelf());
    EXPECT_EQ(fresh->coinsText->text, "125") << "a wiped device starts again with the starting coins";
}

TEST_F(MenuAccountPanelTest, ReferAFriendLogsWhetherTheShareSheetOpened)
{
    OpenMenu();
    menu->account.referFriendButton->Press();
    EXPECT_EQ(Sounds(), Strings{"click"});
    EXPECT_TRUE(LogContains(Engine::LogLevel::Info, "[Menu] Refer-a-friend share · launched=True · Share sheet opened"));
    ASSERT_TRUE(Platform::Android::ShareSheet::Current());
    // The shared link carries the player's id after ref_, which ties a new player to the one who
    // invited them.
    EXPECT_NE(Platform::Android::ShareSheet::Current()->SharedText().find("referrer=ref_" + me), std::string::npos);
    // Three frames in, the punch is under way and the scale is off 1; after a further 0.3 s it
    // must be back at exactly 1.
    Frames(3);
    EXPECT_NE(menu->account.referFriendButton->GetTransform()->LocalScale().x, 1.0f) << "the button punches";
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(menu->account.referFriendButton->GetTransform()->LocalScale().x, 1.0f);

    Platform::Android::Activity::SetShareTargetsAvailable(false);
    // The first sheet is closed before the second try, which has no share target and must put the
    // text on the clipboard instead.
    Platform::Android::ShareSheet::Current()->Close();
    menu->account.referFriendButton->Press();
    EXPECT_TRUE(LogContains(Engine::LogLevel::Info,
                            "[Menu] Refer-a-friend share · launched=False · Couldn't open share sheet — link copied to clipboard."));
    EXPECT_NE(Engine::Application::ClipboardText().find("Use my link and we both get bonus tokens!"), std::string::npos);
}

} // namespace
} // namespace UiTest
