#include "Backend/AccountService.h"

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
};

} // namespace

AccountService& AccountService::Instance()
{
    static AccountService instance;
    return instance;
}

Platform::Backend::Functions AccountService::Funcs() { return Platform::Backend::Functions::ForRegion(Region); }

Engine::Task<bool> AccountService::DeleteAccountAsync()
{
    std::string failure;
    try {
        const Platform::Backend::Value reply = co_await Funcs().CallAsync("deleteUser", {});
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

void AccountService::ClearLocalState()
{
    for (const char* key : WipedKeys) {
        Engine::PlayerPrefs::DeleteKey(key);
    }
    Engine::PlayerPrefs::Save();
    Engine::Log::Info("[AccountService] Local preferences cleared (kr_referralChecked kept)");
    if (_wipeFollower) {
        _wipeFollower();
    }
}

void AccountService::SetWipeFollower(std::function<void()> follower) { _wipeFollower = std::move(follower); }

} // namespace Kelvaro::Backend
