/*
 * Offers one call per game event, so callers need not know the sound ids. PlayClear and PlayCombo
 * choose among several ids by their argument.
 */
#pragma once

#include "Engine/Component.h"
#include "Engine/Ref.h"

#include <string_view>

namespace Kelvaro::Effects {

// The persistent sound-effect player: one-shot effects by id.
class AudioManager : public Engine::Component {
public:
    static Engine::Ref<AudioManager> Instance();

    void PlayPlace();
    void PlayMatch2x();
    void PlayBoom();
    void PlayGold();
    void PlayRainbow();
    void PlayZap();
    void PlayLevelComplete();
    void PlayTokenEarned();
    void PlayScoreMilestone();
    void PlayNewBest();
    void PlayGameOver();
    void PlayPlayBtn();
    void PlayReelSpin();
    void PlayClear(int lineCount);
    void PlayCombo(int level);
    void PlayClick();

protected:
    void Awake() override;

private:
    static Engine::Ref<AudioManager> _instance;

    // The callers pass string literals, so the view stays valid throughout the call.
    void PlayOneShot(std::string_view soundId);
};

} // namespace Kelvaro::Effects
