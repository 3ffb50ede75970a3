/*
 * Deletes an account in an order that survives the game being killed halfway. DeleteAccountAsync
 * saves the account id as a mark, asks the server, signs out and signs in anonymously; the wipe is
 * a separate step, ClearLocalState, which removes the mark with the other keys. When a start finds
 * the mark still there, WipeIfDeletionInterrupted clears the store but writes the mark back, and
 * FinishInterruptedDeletionAsync later settles the server side and drops it. The mark in the
 * preferences is thus the only link between the two runs.
 */
#include "Backend/AccountService.h"

#include "Backend/GameFunctions.h"
#include "Backend/AuthManager.h"
#include "Backend/TokenWallet.h"
#include "Engine/Base/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextFormat.h"
#include "Platform/Backend/Auth.h"

#include <array>
#include <exception>

namespace Kelvaro::Backend {

namespace {

// Every key the game writes, by its writer; kr_referralChecked is the one left out on purpose.
constexpr std::array WipedKeys = {
    // Token wallet.
    TokenWallet::PrefTokens,
    // Game manager: balances, progress and scores.
    "kr_coins", "kr_gems", "kr_score", "kr_high_score", "kr_current_level", "kr_level_prog", "kr_level_spins",
    "kr_total_stars", "kr_lifetime_earned", "kr_lifetime_redeemed", "kr_lastlogin_ticks", "kr_prefill_counter",
    // Sound-effect player.
    "kr_audio_muted", "kr_audio_volume",
    // Daily login streak, mystery box and quests.
    "kr_daily_day", "kr_daily_last_claim_ticks", "kr_mystery_last_open_ticks", "kr_quests_json", "kr_quests_day_ticks",
    // Block themes and the tutorial flag.
    "kr_theme_id", "kr_owned_themes", "kr_owned_themes_schema_version", "kr_tutorial_done_v1",
    // Token ledger and install-referrer reader.
    "kr_pending_earns", "kr_installReferrer",
    // Main menu.
    "kr_seen_intro_v1", "kr_rewardedAdDate", "kr_rewardedAdCount",
    // The game window's size.
    "kr_window_width", "kr_window_height",
    // A deletion in progress.
    AccountService::PendingDeletionKey,
};

} // namespace

AccountService& AccountService::Instance()
{
    static AccountService instance;
    return instance;
}

Engine::Task<bool> AccountService::DeleteAccountAsync()
{
    const std::optional<Platform::Backend::User> user = Platform::Backend::Auth::DefaultInstance().CurrentUser();
    // Without a signed-in user there is no id to save, so no mark is written, yet the server is
    // still asked.
    if (user) {
        Engine::PlayerPrefs::SetString(PendingDeletionKey, user->UserId);
        Engine::PlayerPrefs::Save();
    }
    const Engine::Task<bool> deleting = DeleteOnServerAsync();
    const bool deleted = co_await deleting;
    if (!deleted) {
        // The mark has to go before false is returned, or the next start would wipe the local
        // state of a player whose deletion was not confirmed.
        ForgetPendingDeletion();
        co_return false;
    }
    if (const Engine::Ref<AuthManager> auth = AuthManager::Instance()) {
        const Engine::Task<void> signingIn = auth->SignInAgainAsync();
        try {
            co_await signingIn;
        } catch (const std::exception& error) {
            // Only logged: the deletion itself is already confirmed, so a failed new sign-in must
            // not turn the result into false.
            Engine::Log::Warning(std::string("[AccountService] the anonymous sign-in after the deletion failed: ") + error.what());
        }
    }
    // The mark is still saved at this point. If the game dies before ClearLocalState runs, the
    // next start finds it and does the wipe then.
    co_return true;
}

Engine::Task<bool> AccountService::DeleteOnServerAsync()
{
    std::string failure;
    try {
        // The request names no account, which is why FinishInterruptedDeletionAsync compares the
        // signed-in id with the saved one before it comes here.
        const Platform::Backend::Value reply = co_await GameFunctions::Client().CallAsync("deleteUser", {});
        const bool success = reply.IsTrueAt("success");
        Engine::Log::Info("[AccountService] DeleteAccount → success=" + Engine::TextFormat::BoolText(success));
        if (success) {
            co_await Platform::Backend::Auth::DefaultInstance().SignOutAsync();
        }
        co_return success;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Error("[AccountService] DeleteAccount failed: " + failure);
    co_return false;
}

void AccountService::WipeIfDeletionInterrupted()
{
    const std::string pending = Engine::PlayerPrefs::GetString(PendingDeletionKey);
    if (pending.empty()) {
        return;
    }
    Engine::Log::Warning("[AccountService] an account deletion was cut short; finishing it");
    // Passing the id on makes Wipe write the mark back, since the server side may still be open.
    Wipe(pending);
}

Engine::Task<bool> AccountService::FinishInterruptedDeletionAsync()
{
    const std::string pending = Engine::PlayerPrefs::GetString(PendingDeletionKey);
    if (pending.empty()) {
        co_return false;
    }
    const std::optional<Platform::Backend::User> user = Platform::Backend::Auth::DefaultInstance().CurrentUser();
    // With the mark "A" and "A" still signed in, the server is asked again. With nobody or "B"
    // signed in, a request would not concern "A", so only the mark is dropped.
    if (user && user->UserId == pending) {
        const Engine::Task<bool> deleting = DeleteOnServerAsync();
        if (!co_await deleting) {
            // Returns with the mark in place, so the next start repeats both the wipe and this
            // request.
            co_return false;
        }
    }
    ForgetPendingDeletion();
    Engine::Log::Info("[AccountService] the deletion that was cut short is finished");
    co_return true;
}

void AccountService::ClearLocalState() { Wipe({}); }

void AccountService::Wipe(const std::string& keptPendingDeletion)
{
    for (const char* key : WipedKeys) {
        Engine::PlayerPrefs::DeleteKey(key);
    }
    // The key list includes the mark, so it is put back after the loop and before the single Save;
    // the store is never saved without it in between.
    if (!keptPendingDeletion.empty()) {
        Engine::PlayerPrefs::SetString(PendingDeletionKey, keptPendingDeletion);
    }
    Engine::PlayerPrefs::Save();
    Engine::Log::Info("[AccountService] Local preferences cleared (kr_referralChecked kept)");
    // Runs after the save, so the follower reads the cleared store. The test is needed because
    // calling an empty std::function throws.
    if (_wipeFollower) {
        _wipeFollower();
    }
}

void AccountService::ForgetPendingDeletion()
{
    Engine::PlayerPrefs::DeleteKey(PendingDeletionKey);
    Engine::PlayerPrefs::Save();
}

void AccountService::SetWipeFollower(std::function<void()> follower) { _wipeFollower = std::move(follower); }

} // namespace Kelvaro::Backend
