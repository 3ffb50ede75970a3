#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class AudioClip;
class AudioSource;
}

namespace Kelvaro::Effects {

// The persistent sound-effect player: one source on "AudioManager_Auto" that plays every effect of the
// game by id, with mute and volume kept in the preference store. Clips load from "Audio/SFX/sfx_<id>"
// (the build writes each synthesised clip there); an id without a file gets its synthesised tone or sweep.
class AudioManager : public Engine::Component {
public:
    using Clip = std::shared_ptr<const Engine::AudioClip>;

    static constexpr const char* PrefMuted = "kr_audio_muted";
    static constexpr const char* PrefVolume = "kr_audio_volume";
    static constexpr const char* ObjectName = "AudioManager_Auto";
    static constexpr const char* ResourceFolder = "Audio/SFX/sfx_";
    static constexpr int SampleRate = 44100;

    // One effect: its id and how its clip is synthesised.
    struct CatalogueEntry {
        const char* id;
        std::function<Clip()> synthesise;
    };

    static Engine::Ref<AudioManager> Instance();
    // Every effect the player knows, in a fixed order.
    static const std::vector<CatalogueEntry>& Catalogue();
    // Start-up hook, before the first scene loads: the player, kept across scenes.
    static void AutoBootstrap();

    bool IsMuted() const { return _muted; }
    float Volume() const { return _volume; }
    // The clip stored under an id; none when the id is unknown or its entry holds none.
    Clip GetClip(std::string_view id) const;

    void PlayPlace();
    void PlayClick();
    void PlayCoin();
    void PlayError();
    void PlayBoom();
    void PlayGold();
    void PlayRainbow();
    void PlayZap();
    void PlayMatch2x();
    void PlayNewBest();
    void PlayLevelComplete();
    void PlayDailyReward();
    void PlayQuestComplete();
    void PlayTokenEarned();
    void PlayMysteryBox();
    void PlayStreakMilestone();
    void PlayGameOver();
    void PlayBack();
    void PlayModalOpen();
    void PlayScoreMilestone();
    void PlayCoinPurchase();
    void PlayRedeem();
    void PlayPlayBtn();
    void PlayReelSpin();
    void PlayClear(int lineCount);
    void PlayCombo(int level);

    void SetMuted(bool muted);
    void ToggleMute();
    void SetVolume(float v);
    // Takes mute and volume from the store again (after the store was wiped); writes nothing.
    void ReloadSettings();

protected:
    void Awake() override;

private:
    static Engine::SingletonSlot<AudioManager> _instance;

    void AddListenerWhenMissing();
    void BuildClips();
    void TryLoad(const std::string& id, const std::string& resourcePath, const std::function<Clip()>& proceduralFallback);
    void Play(const std::string& id);

    // Synthesised clips: a decaying sine, and a sine gliding linearly in Hz from f0 to f1 with 1/30 s ramps.
    static Clip MakeTone(float frequency, float duration, float decay, float vol);
    static Clip MakeSweep(float f0, float f1, float duration, float vol);
    static Clip ProceduralPlace();
    static Clip ProceduralClick();
    static Clip ProceduralCoin();
    static Clip ProceduralError();
    static int FrameCount(float duration);
    static Clip MakeClip(const char* name, const std::vector<float>& samples);

    Engine::Ref<Engine::AudioSource> _src;
    std::map<std::string, Clip, std::less<>> _clips;
    bool _muted = false;
    float _volume = 0.7f;
};

} // namespace Kelvaro::Effects
