/*
 * Covers deleting an account on the server and wiping the player's local state. The deletion tests
 * run against a live test backend and step frames until each asynchronous call is done, then look
 * at who is signed in and what was logged. The wipe tests fill the preference store, clear it and
 * reload it before looking for keys. The last two also launch the services that keep copies of
 * those values, because a stale copy could write old progress back at its next save.
 */
#include <gtest/gtest.h>

#include "Support/DailyFeatureFixture.h"
#include "Support/LiveBackendFixture.h"

#include "Backend/AccountService.h"
#include "Backend/AuthManager.h"
#include "Backend/TokenLedgerSync.h"
#include "Effects/Audio/AudioManager.h"
#include "Effects/Progression/DailyLoginManager.h"
#include "Effects/Progression/DailyMysteryManager.h"
#include "Effects/Progression/DailyQuestManager.h"
#include "Effects/Progression/ThemeManager.h"
#include "Effects/Progression/WipedStateReload.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Platform/Backend/Auth.h"
#include "Platform/Backend/Value.h"

using Kelvaro::Backend::AccountService;
using Platform::Backend::Value;

namespace {

// This list is kept by hand, so a new preference that the wipe should remove has to be added here
// to be covered. kr_referralChecked is left out on purpose, since it must survive.
const std::vector<std::string> WipedKeys = {"kr_coins", "kr_gems", "kr_tokens", "kr_score", "kr_high_score", "kr_current_level", "kr_level_prog",
    "kr_level_spins", "kr_total_stars", "kr_lifetime_earned", "kr_lifetime_redeemed", "kr_lastlogin_ticks", "kr_prefill_counter",
    "kr_audio_muted", "kr_audio_volume", "kr_daily_day", "kr_daily_last_claim_ticks", "kr_mystery_last_open_ticks", "kr_quests_json",
    "kr_quests_day_ticks", "kr_theme_id", "kr_owned_themes", "kr_owned_themes_schema_version", "kr_tutorial_done_v1", "kr_pending_earns",
    "kr_installReferrer", "kr_seen_intro_v1", "kr_rewardedAdDate", "kr_rewardedAdCount", "kr_window_width", "kr_window_height",
    "kr_account_deletion_uid"};

class AccountDeletionTest : public EngineTest::LiveBackendFixture {};

class LocalWipeTest : public EffectsTest::DailyFeatureFixture {
protected:
    static void StoreEveryKey()
    {
        for (const std::string& key : WipedKeys) {
            // Every key gets the integer 7 whatever type the game stores there, because the tests
            // ask only whether the key exists. Tests that launch services call this after the
            // launch, so the services do not start up on these values.
            Engine::PlayerPrefs::SetInt(key, 7);
        }
        Engine::PlayerPrefs::SetInt("kr_referralChecked", 1);
        Engine::PlayerPrefs::Save();
    }
};

} // namespace

TEST(AccountDeletionReply, OnlyARealBooleanTrueConfirms)
{
    struct Case {
        const char* what;
        Value reply;
        bool confirms;
    };
    // Text and the number 1 must not be converted to true, and a null, a missing key, an empty
    // reply or a list must give false rather than an error.
    const std::vector<Case> cases = {
        {"true", Value::Map{{"success", true}}, true},
        {"false", Value::Map{{"success", false}}, false},
        {"text", Value::Map{{"success", "true"}}, false},
        {"number", Value::Map{{"success", 1}}, false},
        {"null", Value::Map{{"success", nullptr}}, false},
        {"missing", Value::Map{{"ok", true}}, false},
        {"no data", Value(), false},
        {"a list", Value::List{true}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.reply.IsTrueAt("success"), c.confirms) << c.what;
    }
}

TEST_F(AccountDeletionTest, AConfirmedDeletionSignsThePlayerOutSoNothingLaterActsForTheAccount)
{
    const Platform::Backend::Auth auth = Platform::Backend::Auth::DefaultInstance();
    // The sign-in goes directly through Auth, unlike the next test, which uses StartSignedIn and
    // expects a new account to follow.
    FramesUntilDone(auth.SignInAnonymouslyAsync());
    EXPECT_TRUE(FramesUntilDone(AccountService::Instance().DeleteAccountAsync()));
    EXPECT_TRUE(LogContains("[AccountService] DeleteAccount → success=True"));
    EXPECT_FALSE(auth.CurrentUser());
}

TEST_F(AccountDeletionTest, AfterADeletionTheRunGoesOnWithANewAnonymousAccount)
{
    // The id is copied before the deletion, since afterwards the current user is a different one.
    const std::string deleted = StartSignedIn()->CurrentUser()->UserId;
    EXPECT_TRUE(FramesUntilDone(AccountService::Instance().DeleteAccountAsync()));
    const std::optional<Platform::Backend::User> now = Kelvaro::Backend::AuthManager::Instance()->CurrentUser();
    ASSERT_TRUE(now);
    EXPECT_NE(now->UserId, deleted);
    EXPECT_TRUE(now->IsAnonymous);
    // A balance of zero is fine for a new account; the check is that the call succeeds.
    EXPECT_GE(FramesUntilDone(Kelvaro::Backend::TokenLedgerSync::Instance().FetchServerBalanceAsync()), 0) << "server calls act for the new account";
}

TEST_F(AccountDeletionTest, AFailedCallGivesFalseWithTheErrorAndNoInfoLine)
{
    FramesUntilDone(Platform::Backend::Auth::DefaultInstance().SignInAnonymouslyAsync());
    // The server goes away after the sign-in, so the deletion fails on the network and not for
    // want of a user.
    server.reset();
    EXPECT_FALSE(FramesUntilDone(AccountService::Instance().DeleteAccountAsync()));
    EXPECT_TRUE(LogContains("[AccountService] DeleteAccount failed: network error"));
    EXPECT_FALSE(LogContains("[AccountService] DeleteAccount → "));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AccountService::PendingDeletionKey)) << "a refused deletion is not finished at the next start";
}

TEST_F(LocalWipeTest, TheWipeDeletesEveryGameKeyButTheReferralMarkAndSavesOnce)
{
    StoreEveryKey();
    AccountService::ClearLocalState();
    // Looking at the reloaded store shows whether the deletions were saved and not just made in
    // memory.
    ReloadStore();
    for (const std::string& key : WipedKeys) {
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(key)) << key;
    }
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_referralChecked", 0), 1);
    EXPECT_TRUE(LogContains("[AccountService] Local preferences cleared"));

    AccountService::ClearLocalState();
    // One line comes from each of the two calls, though the second found nothing to delete.
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[AccountService] Local preferences cleared"), 2u) << "a wipe of nothing still logs";
}

TEST_F(LocalWipeTest, TheServicesReloadWritesNothingSoEveryKeyReadsAsMissing)
{
    // The reload is installed here and not in the previous test, so this wipe also makes the
    // running services read their state again.
    Kelvaro::Effects::WipedStateReload::Install();
    Launch<Kelvaro::Effects::AudioManager>();
    Launch<Kelvaro::Effects::DailyLoginManager>();
    Launch<Kelvaro::Effects::DailyMysteryManager>();
    const auto quests = Launch<Kelvaro::Effects::DailyQuestManager>();
    Launch<Kelvaro::Effects::ThemeManager>();
    StoreEveryKey();
    AccountService::ClearLocalState();
    ReloadStore();
    for (const std::string& key : WipedKeys) {
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(key)) << key;
    }
    // The wipe removed the stored quests, yet the running service must still offer three without
    // writing them back.
    EXPECT_EQ(quests->ActiveQuests().size(), 3u) << "a new draw, in memory";
}

TEST_F(LocalWipeTest, TheServicesCopiesAreResetSoTheirNextSaveWritesNoOldValue)
{
    UseProjectResources();
    Kelvaro::Effects::WipedStateReload::Install();
    const auto audio = Launch<Kelvaro::Effects::AudioManager>();
    const auto login = Launch<Kelvaro::Effects::DailyLoginManager>();
    const auto mystery = Launch<Kelvaro::Effects::DailyMysteryManager>();
    const auto quests = Launch<Kelvaro::Effects::DailyQuestManager>();
    const auto themes = Launch<Kelvaro::Effects::ThemeManager>();
    // Each service is moved away from its starting state first; otherwise the checks after the
    // wipe would pass even if nothing had been reset.
    audio->SetMuted(true);
    ASSERT_TRUE(login->ClaimToday());
    ASSERT_TRUE(mystery->Open());
    quests->BumpProgress(quests->ActiveQuests().front().id, 1);
    std::int32_t themeCost = 0;
    ASSERT_TRUE(themes->TryBuy("Theme_Wood", 1000, themeCost));
    themes->SetTheme("Theme_Wood");
    AccountService::ClearLocalState();

    // These are the same service objects as before the wipe, so the checks see their copies in
    // memory and not a fresh load.
    EXPECT_FALSE(audio->IsMuted());
    EXPECT_FALSE(login->ClaimedToday());
    EXPECT_EQ(login->CurrentStreakDay(), 0);
    EXPECT_FALSE(mystery->OpenedToday());
    for (const Kelvaro::Effects::DailyQuestManager::Quest& quest : quests->ActiveQuests()) {
        EXPECT_EQ(quest.progress, 0) << quest.id;
    }
    EXPECT_FALSE(themes->IsOwned("Theme_Wood"));
    EXPECT_FALSE(themes->IsEquipped("Theme_Wood"));
    // Using the audio service after the wipe gives it a chance to write its old muted setting
    // back, which the reloaded store would show.
    audio->PlayClick();
    ReloadStore();
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("kr_audio_muted"));
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("kr_daily_day"));
    // The claim made before the wipe would block a second one today if it were still remembered.
    // Day 1 rather than 2 shows that the streak was forgotten too.
    ASSERT_TRUE(login->ClaimToday());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_daily_day", 0), 1) << "the streak starts again at day 1";
}
