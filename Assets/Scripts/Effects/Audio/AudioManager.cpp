/*
 * Plays the game's sound effects by id through one audio source. At start-up Awake sets up the
 * source, applies the stored settings and fills the clip map from the catalogue, preferring a
 * resource file to a synthesised clip. The named Play methods then only pick an id, and Play looks
 * it up and drops the request when sound is muted or no clip exists. An id therefore has to be
 * spelled alike in the catalogue, in the resource name and in the Play method.
 */
#include "Effects/Audio/AudioManager.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Storage/Resources.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Kelvaro::Effects {

namespace {

constexpr float TwoPi = 6.2831855f;
// Envelope gain per second: a sweep reaches full level after 1/30 s, about 1,470 samples.
constexpr float RampRate = 30.0f;

} // namespace

Engine::SingletonSlot<AudioManager> AudioManager::_instance;

Engine::Ref<AudioManager> AudioManager::Instance()
{
    return _instance.Get();
}

void AudioManager::AutoBootstrap()
{
    _instance.CreatePersistent(ObjectName);
}

void AudioManager::Awake()
{
    // A duplicate returns with no source and an empty clip map; Play tests _src, so calls on it do
    // nothing.
    if (!_instance.ClaimPersistent(*this)) {
        return;
    }

    // The source has to exist before ReloadSettings, which otherwise would store the volume
    // without applying it.
    _src = GetGameObject()->AddComponent<Engine::AudioSource>();
    _src->playOnAwake = false;
    _src->spatialBlend = 0.0f;
    AddListenerWhenMissing();

    ReloadSettings();
    BuildClips();
}

void AudioManager::ReloadSettings()
{
    // Only a stored 1 means muted; a missing key counts as sound on.
    _muted = Engine::PlayerPrefs::GetInt(PrefMuted, 0) == 1;
    _volume = Engine::PlayerPrefs::GetFloat(PrefVolume, 0.7f);
    if (_src) {
        _src->SetVolume(_volume);
    }
}

void AudioManager::AddListenerWhenMissing()
{
    // Any listener already present is enough; a new one is added to the player's own object and so
    // lives as long as the player.
    if (Engine::GameObject::FindObjectOfType<Engine::AudioListener>()) {
        return;
    }
    GetGameObject()->AddComponent<Engine::AudioListener>();
    Engine::Log::Info(std::string("[AudioManager] The scene had no AudioListener; added one to ") + ObjectName + ".");
}

AudioManager::Clip AudioManager::GetClip(std::string_view id) const
{
    // The map's std::less<> comparator lets find take the string_view directly, without building a
    // std::string.
    const auto entry = _clips.find(id);
    return entry == _clips.end() ? nullptr : entry->second;
}

void AudioManager::PlayPlace() { Play("place"); }
void AudioManager::PlayClick() { Play("click"); }
void AudioManager::PlayCoin() { Play("coin"); }
void AudioManager::PlayError() { Play("error"); }
void AudioManager::PlayBoom() { Play("boom"); }
void AudioManager::PlayGold() { Play("gold"); }
void AudioManager::PlayRainbow() { Play("rainbow"); }
void AudioManager::PlayZap() { Play("zap"); }
void AudioManager::PlayMatch2x() { Play("match2x"); }
void AudioManager::PlayNewBest() { Play("new_best"); }
void AudioManager::PlayLevelComplete() { Play("level_complete"); }
void AudioManager::PlayDailyReward() { Play("daily_reward"); }
void AudioManager::PlayQuestComplete() { Play("quest_complete"); }
void AudioManager::PlayTokenEarned() { Play("token_earned"); }
void AudioManager::PlayMysteryBox() { Play("mystery_box"); }
void AudioManager::PlayStreakMilestone() { Play("streak_milestone"); }
void AudioManager::PlayGameOver() { Play("game_over"); }
void AudioManager::PlayBack() { Play("back"); }
void AudioManager::PlayModalOpen() { Play("modal_open"); }
void AudioManager::PlayScoreMilestone() { Play("score_milestone"); }
void AudioManager::PlayCoinPurchase() { Play("coin_purchase"); }
void AudioManager::PlayRedeem() { Play("redeem"); }
void AudioManager::PlayPlayBtn() { Play("play"); }
void AudioManager::PlayReelSpin() { Play("reel_spin"); }

void AudioManager::PlayClear(int lineCount)
{
    // Three or more lines share the top clip; one, zero and negative counts all get "clear1".
    if (lineCount >= 3) {
        Play("clear3");
    } else if (lineCount == 2) {
        Play("clear2");
    } else {
        Play("clear1");
    }
}

void AudioManager::PlayCombo(int level)
{
    // Levels up to 2 share "combo_good", and 5 and above share "combo_incredible".
    if (level >= 5) {
        Play("combo_incredible");
    } else if (level == 4) {
        Play("combo_awesome");
    } else if (level == 3) {
        Play("combo_goodjob");
    } else {
        Play("combo_good");
    }
}

void AudioManager::SetMuted(bool muted)
{
    // The flag stops later Play calls; the source is not touched, so a sound already started is
    // not cut off here.
    _muted = muted;
    Engine::PlayerPrefs::SetInt(PrefMuted, muted ? 1 : 0);
    Engine::PlayerPrefs::Save();
}

void AudioManager::ToggleMute()
{
    // Goes through SetMuted so that the new state is saved too.
    SetMuted(!_muted);
}

void AudioManager::SetVolume(float v)
{
    // Clamped before use, so the source and the store get the same value: 1.4 becomes 1.0 and -0.2
    // becomes 0. Each call also saves, which matters for a slider that calls this on every step.
    _volume = std::clamp(v, 0.0f, 1.0f);
    if (_src) {
        _src->SetVolume(_volume);
    }
    Engine::PlayerPrefs::SetFloat(PrefVolume, _volume);
    Engine::PlayerPrefs::Save();
}

void AudioManager::Play(const std::string& id)
{
    if (_muted || !_src) {
        return;
    }
    if (Clip clip = GetClip(id)) {
        // The scale of 1 leaves loudness to the source's volume, which the settings control.
        _src->PlayOneShot(clip, 1.0f);
    }
}

void AudioManager::TryLoad(const std::string& id, const std::string& resourcePath,
                           const std::function<Clip()>& proceduralFallback)
{
    // A file wins over synthesis, so the fallback is run only when it is needed.
    if (Clip file = Engine::Resources::Load<Engine::AudioClip>(resourcePath)) {
        _clips[id] = std::move(file);
        return;
    }
    // An empty fallback stores a null clip; GetClip then returns none and Play stays silent for
    // that id.
    _clips[id] = proceduralFallback ? proceduralFallback() : nullptr;
    Engine::Log::Warning("[AudioManager] Missing " + resourcePath + ", using procedural fallback for '" + id + "'.");
}

const std::vector<AudioManager::CatalogueEntry>& AudioManager::Catalogue()
{
    const auto tone = [](float frequency, float duration, float decay, float vol) {
        // Captures by value: the returned function runs after this lambda's parameters are gone.
        // Nothing is synthesised until BuildClips calls it.
        return [=] { return MakeTone(frequency, duration, decay, vol); };
    };
    const auto sweep = [](float f0, float f1, float duration, float vol) {
        return [=] { return MakeSweep(f0, f1, duration, vol); };
    };
    // Built on the first call and shared afterwards. To add an effect, add its entry here and a
    // method that plays the same id.
    static const std::vector<CatalogueEntry> catalogue = {
        {"place", &ProceduralPlace},
        {"click", &ProceduralClick},
        {"coin", &ProceduralCoin},
        {"error", &ProceduralError},
        {"clear1", sweep(220.0f, 880.0f, 0.28f, 0.65f)},
        {"clear2", sweep(330.0f, 1320.0f, 0.36f, 0.75f)},
        {"clear3", sweep(440.0f, 1760.0f, 0.46f, 0.85f)},
        {"combo_good", tone(523.25f, 0.22f, 6.0f, 0.65f)},
        {"combo_goodjob", tone(659.25f, 0.22f, 6.0f, 0.65f)},
        {"combo_awesome", tone(880.0f, 0.22f, 6.0f, 0.70f)},
        {"combo_incredible", tone(1318.51f, 0.22f, 6.0f, 0.80f)},
        {"boom", sweep(80.0f, 200.0f, 0.40f, 0.85f)},
        {"gold", sweep(800.0f, 2000.0f, 0.35f, 0.70f)},
        {"rainbow", sweep(440.0f, 1760.0f, 0.40f, 0.70f)},
        {"zap", sweep(1500.0f, 3000.0f, 0.25f, 0.55f)},
        {"match2x", sweep(660.0f, 1320.0f, 0.35f, 0.70f)},
        {"new_best", sweep(440.0f, 1760.0f, 0.80f, 0.85f)},
        {"level_complete", sweep(523.0f, 1046.0f, 0.70f, 0.75f)},
        {"daily_reward", sweep(330.0f, 1320.0f, 0.60f, 0.70f)},
        {"quest_complete", tone(880.0f, 0.30f, 8.0f, 0.70f)},
        {"token_earned", tone(1500.0f, 0.20f, 14.0f, 0.55f)},
        {"mystery_box", sweep(220.0f, 1100.0f, 0.60f, 0.70f)},
        {"streak_milestone", sweep(523.0f, 1318.0f, 0.80f, 0.85f)},
        {"game_over", sweep(440.0f, 220.0f, 0.40f, 0.55f)},
        {"back", &ProceduralClick},
        {"modal_open", sweep(440.0f, 880.0f, 0.15f, 0.50f)},
        {"score_milestone", tone(1500.0f, 0.35f, 6.0f, 0.65f)},
        {"coin_purchase", sweep(660.0f, 1980.0f, 0.40f, 0.70f)},
        {"redeem", sweep(523.0f, 1568.0f, 0.60f, 0.85f)},
        {"play", sweep(440.0f, 880.0f, 0.40f, 0.70f)},
        {"reel_spin", sweep(220.0f, 660.0f, 0.80f, 0.50f)},
    };
    return catalogue;
}

void AudioManager::BuildClips()
{
    for (const CatalogueEntry& entry : Catalogue()) {
        // The id completes the path: "coin" gives "Audio/SFX/sfx_coin".
        TryLoad(entry.id, ResourceFolder + std::string(entry.id), entry.synthesise);
    }
}

AudioManager::Clip AudioManager::ProceduralPlace() { return MakeTone(180.0f, 0.10f, 12.0f, 0.55f); }
AudioManager::Clip AudioManager::ProceduralClick() { return MakeTone(1200.0f, 0.04f, 35.0f, 0.45f); }
AudioManager::Clip AudioManager::ProceduralCoin() { return MakeTone(1500.0f, 0.08f, 18.0f, 0.55f); }
AudioManager::Clip AudioManager::ProceduralError() { return MakeSweep(400.0f, 200.0f, 0.20f, 0.55f); }

// Taken in single precision, so that 0.22 s is 9,702 frames rather than one short.
int AudioManager::FrameCount(float duration)
{
    const float frames = duration * static_cast<float>(SampleRate);
    // A duration of zero, below zero or shorter than one sample still gives one, so no clip is
    // empty.
    return std::max(1, static_cast<int>(frames));
}

AudioManager::Clip AudioManager::MakeClip(const char* name, const std::vector<float>& samples)
{
    // The clip is mono, so the number of samples is also its length in frames.
    std::shared_ptr<Engine::AudioClip> clip =
        Engine::AudioClip::Create(name, static_cast<int>(samples.size()), 1, SampleRate, false);
    clip->SetData(samples, 0);
    return clip;
}

AudioManager::Clip AudioManager::MakeTone(float frequency, float duration, float decay, float vol)
{
    std::vector<float> samples(static_cast<std::size_t>(FrameCount(duration)));
    const float angularFrequency = frequency * TwoPi;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(SampleRate);
        // The sine starts at zero and fades exponentially. "token_earned" has decay 14 over 0.20
        // s, so its level falls from 0.55 to 0.55 * exp(-2.8), about 0.03, by the end.
        samples[i] = std::sin(angularFrequency * t) * std::exp(-decay * t) * vol;
    }
    return MakeClip("tone", samples);
}

AudioManager::Clip AudioManager::MakeSweep(float f0, float f1, float duration, float vol)
{
    std::vector<float> samples(static_cast<std::size_t>(FrameCount(duration)));
    float phase = 0.0f;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(SampleRate);
        // The frequency moves in a straight line: "clear1" goes from 220 to 880 Hz in 0.28 s and
        // passes 550 Hz at 0.14 s.
        const float f = f0 + (f1 - f0) * std::clamp(t / duration, 0.0f, 1.0f);
        // The phase is summed step by step because the frequency changes. Computing sin(TwoPi * f
        // * t) instead would make the pitch climb twice as fast, ending "clear1" near 1,540 Hz
        // rather than 880.
        phase += f * TwoPi / static_cast<float>(SampleRate);
        // The smaller of the rising and falling ramps wins, so both ends start from silence and do
        // not click. "modal_open", at 0.15 s, is at full level from about 0.033 to 0.117 s. A
        // sweep shorter than 1/15 s would never reach full level.
        const float envelope = std::clamp(std::min(RampRate * t, RampRate * (duration - t)), 0.0f, 1.0f);
        samples[i] = std::sin(phase) * envelope * vol;
    }
    return MakeClip("sweep", samples);
}

} // namespace Kelvaro::Effects
