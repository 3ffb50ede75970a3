#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

#include <cstdint>
#include <string>

namespace Kelvaro::Effects {
class AudioManager;
}

namespace Kelvaro::UI {

class MenuController;

// The watch-a-video row of the menu controller's rewards panel: up to five rewarded videos a UTC day (the
// server's day), 50 tokens each, paid through the token wallet at once and reported to the server's
// ledger, whose answer has the last word. The day's count lives in two preference keys.
class MenuWatchAdRow {
public:
    static constexpr float LabelResetSeconds = 2.5f;
    static constexpr const char* EarnReason = "rewarded_video";
    static constexpr const char* CappedLabel = "MAX REACHED  ·  TRY TOMORROW";
    static constexpr const char* PlayingLabel = "PLAYING AD…";
    // A release build has no grant without a video: a tap without one says so.
    static constexpr const char* NotReadyLabel = "VIDEO NOT READY  ·  TRY AGAIN SOON";
    static constexpr const char* DevFallbackNote = "DEV FALLBACK";

    // --- Set in the scene ---
    Engine::Ref<Engine::Button> rewardsWatchAdButton;
    Engine::Ref<Engine::Text> rewardsWatchAdLabel;

    static std::string TodayKey();
    static std::int32_t GetWatchAdCountToday();
    static std::int32_t IncrementWatchAdCountToday();
    static std::string BuildIdleWatchAdLabel();
    // Idle text and a live button below the day's cap, the capped text and a dead button at it.
    void ShowRowByCount() const;

    void OnWatchAdClicked(MenuController& menu);
    void GrantRewardedVideoTokens(MenuController& menu, const Engine::Ref<Effects::AudioManager>& audio,
                                  const std::string& reasonNote);
    static Engine::Routine ResetWatchAdLabelAfter(Engine::Ref<MenuController> menu, float delay);
};

} // namespace Kelvaro::UI
