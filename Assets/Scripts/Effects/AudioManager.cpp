/*
 * Maps game events to sound ids and hands each id to PlayOneShot, whose body is empty. Calls
 * therefore have no audible effect, but the choice of id for line counts and combo levels is
 * already made here.
 */
#include "Effects/AudioManager.h"

#include "Engine/GameObject.h"

namespace Kelvaro::Effects {

Engine::Ref<AudioManager> AudioManager::_instance;

Engine::Ref<AudioManager> AudioManager::Instance()
{
    return _instance;
}

void AudioManager::Awake()
{
    // The first instance stays. A later one destroys its whole game object, including other
    // components on it, and returns before it can replace the shared reference.
    if (_instance && _instance.Get() != this) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
}

void AudioManager::PlayPlace() { PlayOneShot("place"); }
void AudioManager::PlayMatch2x() { PlayOneShot("match2x"); }
void AudioManager::PlayBoom() { PlayOneShot("boom"); }
void AudioManager::PlayGold() { PlayOneShot("gold"); }
void AudioManager::PlayRainbow() { PlayOneShot("rainbow"); }
void AudioManager::PlayZap() { PlayOneShot("zap"); }
void AudioManager::PlayLevelComplete() { PlayOneShot("level_complete"); }
void AudioManager::PlayTokenEarned() { PlayOneShot("token_earned"); }
void AudioManager::PlayScoreMilestone() { PlayOneShot("score_milestone"); }
void AudioManager::PlayNewBest() { PlayOneShot("new_best"); }
void AudioManager::PlayGameOver() { PlayOneShot("game_over"); }
void AudioManager::PlayPlayBtn() { PlayOneShot("play"); }
void AudioManager::PlayReelSpin() { PlayOneShot("reel_spin"); }
void AudioManager::PlayClick() { PlayOneShot("click"); }

void AudioManager::PlayClear(int lineCount)
{
    // Zero and negative counts fall in with a single line; three and above share "clear3".
    if (lineCount <= 1) {
        PlayOneShot("clear1");
    } else if (lineCount == 2) {
        PlayOneShot("clear2");
    } else {
        PlayOneShot("clear3");
    }
}

void AudioManager::PlayCombo(int level)
{
    // The first three clips cover levels up to 2, exactly 3 and exactly 4; from 5 on the last one
    // repeats.
    if (level <= 2) {
        PlayOneShot("combo_good");
    } else if (level == 3) {
        PlayOneShot("combo_goodjob");
    } else if (level == 4) {
        PlayOneShot("combo_awesome");
    } else {
        PlayOneShot("combo_incredible");
    }
}

// No clip of any id is loaded before the sound catalogue exists, so every effect is silent.
void AudioManager::PlayOneShot(std::string_view) {}

} // namespace Kelvaro::Effects
