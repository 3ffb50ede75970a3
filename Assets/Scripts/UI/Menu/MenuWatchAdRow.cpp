#include "UI/Menu/MenuWatchAdRow.h"

#include "Backend/TokenWallet.h"
#include "Core/TokenEconomy.h"
#include "Effects/Ads/AdManager.h"
#include "Effects/Audio/AudioManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/UtcClock.h"
#include "Engine/Loop/Application.h"
#include "Engine/Routines/WaitForSecondsRealtime.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextFormat.h"
#include "UI/Menu/MenuController.h"
#include "UI/SceneRefs.h"

#include <cstdio>
#include <ctime>

namespace Kelvaro::UI {

namespace {

using Effects::AdManager;
using Effects::AudioManager;
using Engine::PlayerPrefs;
using Engine::TextFormat;

constexpr int TokensPerVideo = Core::TokenEconomy::TokensPerRewardedVideo;
constexpr int Cap = MenuController::DailyWatchAdCap;

void SetRow(const MenuWatchAdRow& row, const std::string& label, bool interactable)
{
    SceneRefs::SetText(row.rewardsWatchAdLabel, label);
    if (row.rewardsWatchAdButton) {
        row.rewardsWatchAdButton->interactable = interactable;
    }
}

void ShowForAWhile(const MenuWatchAdRow& row, MenuController& menu, const std::string& label)
{
    SceneRefs::SetText(row.rewardsWatchAdLabel, label);
    menu.StartRoutine(menu.ResetWatchAdLabelAfter(MenuWatchAdRow::LabelResetSeconds));
}

void Play(const Engine::Ref<AudioManager>& audio, void (AudioManager::*sound)())
{
    if (audio) {
        ((*audio).*sound)();
    }
}

void RefreshMenu(const Engine::Ref<MenuController>& menu)
{
    if (menu) {
        menu->RefreshBalances();
        menu->RefreshRewardsUI();
    }
}

// The server's answer decides: a video it credited nothing for (its day's cap was reached, maybe on
// another device) pays nothing, and the day's count goes to the cap.
Engine::Task<void> FollowServerAnswer(Engine::Task<std::optional<Backend::EarnReply>> earning, Engine::Ref<MenuController> menu)
{
    const std::optional<Backend::EarnReply> reply = co_await earning;
    if (!reply || !reply->CreditedNothing) {
        co_return;
    }
    PlayerPrefs::SetString(MenuController::WatchAdDateKey, MenuWatchAdRow::TodayKey());
    PlayerPrefs::SetInt(MenuController::WatchAdCountKey, Cap);
    PlayerPrefs::Save();
    RefreshMenu(menu);
}

// The grant's first steps, shared by a watched video and one granted without it; returns the day's new
// count. The tokens, the earn's queue entry and the count land in one save before the earn is sent; an
// earn that does not reach the server waits in the ledger's queue for the next start-up sync.
std::int32_t CreditVideo(const Engine::Ref<MenuController>& menu, const Engine::Ref<AudioManager>& audio)
{
    std::int32_t count = 0;
    Engine::Task<std::optional<Backend::EarnReply>> earning = Backend::TokenWallet::EarnAsync(
        MenuWatchAdRow::EarnReason, TokensPerVideo, [&count] { count = MenuWatchAdRow::IncrementWatchAdCountToday(); });
    FollowServerAnswer(std::move(earning), menu).Forget();
    Play(audio, &AudioManager::PlayTokenEarned);
    RefreshMenu(menu);
    return count;
}

// The ad manager calls it on the main thread, maybe after the menu is gone: a watched video still pays.
AdManager::RewardedDone VideoDone(const Engine::Ref<MenuController>& menu, const Engine::Ref<AudioManager>& audio)
{
    return [menu, audio](bool earned) {
        const std::int32_t count = earned ? CreditVideo(menu, audio) : 0;
        if (!menu) {
            return;
        }
        const MenuWatchAdRow& row = menu->watchAd;
        if (earned) {
            ShowForAWhile(row, *menu, TextFormat::Format("+{0} TOKENS EARNED  ·  {1}/{2}", TokensPerVideo, count, Cap));
        } else {
            SceneRefs::SetText(row.rewardsWatchAdLabel, MenuWatchAdRow::BuildIdleWatchAdLabel());
        }
        if (row.rewardsWatchAdButton) {
            row.rewardsWatchAdButton->interactable = MenuWatchAdRow::GetWatchAdCountToday() < Cap;
        }
    };
}

// Without a video a development build grants anyway, so the row can be tried; a release build asks for
// a video and grants nothing.
void NoVideoReady(MenuWatchAdRow& row, MenuController& menu, const Engine::Ref<AdManager>& ads, const Engine::Ref<AudioManager>& audio)
{
    Engine::Log::Warning(TextFormat::Format(
        "[Menu] Watch ad tapped but rewarded video not ready · adsNull={0} · rewardedReady={1} · initialized={2}", !ads,
        ads && ads->IsRewardedReady(), ads && ads->IsInitialized()));
    const bool development = Engine::Application::IsDevelopmentBuild();
    if (development) {
        Engine::Log::Warning("[Menu] DEV BUILD — granting reward without ad as fallback");
    }
    if (ads) {
        ads->RetryLoadRewarded();
    }
    if (development) {
        row.GrantRewardedVideoTokens(menu, audio, MenuWatchAdRow::DevFallbackNote);
        return;
    }
    Play(audio, &AudioManager::PlayError);
    ShowForAWhile(row, menu, MenuWatchAdRow::NotReadyLabel);
}

} // namespace

// The server caps videos per UTC day, so the count keeps the same day.
std::string MenuWatchAdRow::TodayKey()
{
    const std::time_t seconds = static_cast<std::time_t>(
        (Engine::UtcClock::NowTicks() - Engine::UtcClock::UnixEpochTicks) / Engine::UtcClock::TicksPerSecond);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char key[40];
    std::snprintf(key, sizeof key, "%04d-%02d-%02d", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
    return key;
}

std::int32_t MenuWatchAdRow::GetWatchAdCountToday()
{
    const std::string today = TodayKey();
    if (PlayerPrefs::GetString(MenuController::WatchAdDateKey, "") != today) {
        PlayerPrefs::SetString(MenuController::WatchAdDateKey, today);
        PlayerPrefs::SetInt(MenuController::WatchAdCountKey, 0);
        PlayerPrefs::Save();
        return 0;
    }
    return PlayerPrefs::GetInt(MenuController::WatchAdCountKey, 0);
}

std::int32_t MenuWatchAdRow::IncrementWatchAdCountToday()
{
    const std::int32_t count = GetWatchAdCountToday() + 1;
    PlayerPrefs::SetInt(MenuController::WatchAdCountKey, count);
    PlayerPrefs::SetString(MenuController::WatchAdDateKey, TodayKey());
    PlayerPrefs::Save();
    return count;
}

std::string MenuWatchAdRow::BuildIdleWatchAdLabel()
{
    return TextFormat::Format("▶  WATCH VIDEO  ·  +{0} TOKENS  ·  {1}/{2} today", TokensPerVideo, GetWatchAdCountToday(), Cap);
}

void MenuWatchAdRow::ShowRowByCount() const
{
    if (GetWatchAdCountToday() < Cap) {
        SetRow(*this, BuildIdleWatchAdLabel(), true);
    } else {
        SetRow(*this, CappedLabel, false);
    }
}

void MenuWatchAdRow::OnWatchAdClicked(MenuController& menu)
{
    if (menu.ClickLocked()) {
        return;
    }
    const Engine::Ref<AudioManager> audio = AudioManager::Instance();
    Play(audio, &AudioManager::PlayClick);
    if (GetWatchAdCountToday() >= Cap) {
        SetRow(*this, CappedLabel, false);
        Play(audio, &AudioManager::PlayError);
        return;
    }
    const Engine::Ref<AdManager> ads = AdManager::Instance();
    if (!ads || !ads->IsRewardedReady()) {
        NoVideoReady(*this, menu, ads, audio);
        return;
    }
    SetRow(*this, PlayingLabel, false);
    ads->ShowRewardedVideo(VideoDone(&menu, audio));
}

void MenuWatchAdRow::GrantRewardedVideoTokens(MenuController& menu, const Engine::Ref<AudioManager>& audio,
                                              const std::string& reasonNote)
{
    const std::int32_t count = CreditVideo(&menu, audio);
    ShowForAWhile(*this, menu, TextFormat::Format("+{0} TOKENS  ·  {1}  ·  {2}/{3}", TokensPerVideo, reasonNote, count, Cap));
}

Engine::Routine MenuWatchAdRow::ResetWatchAdLabelAfter(Engine::Ref<MenuController> menu, float delay)
{
    co_await Engine::WaitForSecondsRealtime(delay);
    if (menu) {
        menu->watchAd.ShowRowByCount();
    }
}

} // namespace Kelvaro::UI
