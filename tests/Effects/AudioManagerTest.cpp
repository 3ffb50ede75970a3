#include "Support/EffectsFixture.h"

#include "Effects/Audio/AudioManager.h"
#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioListener.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Audio/RecordingAudioOutput.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Loop/Runtime.h"

#include <algorithm>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace EffectsTest {
namespace {

using Kelvaro::Effects::AudioManager;
using Engine::LogLevel;

struct CatalogueEntry {
    const char* id;
    const char* synth;
    int frames;
    float vol;
};

// Every id of the catalogue with what it synthesises: frames = duration × 44,100.
const CatalogueEntry Catalogue[] = {
    {"place", "tone", 4410, 0.55f},           {"click", "tone", 1764, 0.45f},
    {"coin", "tone", 3528, 0.55f},            {"error", "sweep", 8820, 0.55f},
    {"clear1", "sweep", 12348, 0.65f},        {"clear2", "sweep", 15876, 0.75f},
    {"clear3", "sweep", 20286, 0.85f},        {"combo_good", "tone", 9702, 0.65f},
    {"combo_goodjob", "tone", 9702, 0.65f},   {"combo_awesome", "tone", 9702, 0.70f},
    {"combo_incredible", "tone", 9702, 0.80f}, {"boom", "sweep", 17640, 0.85f},
    {"gold", "sweep", 15435, 0.70f},          {"rainbow", "sweep", 17640, 0.70f},
    {"zap", "sweep", 11025, 0.55f},           {"match2x", "sweep", 15435, 0.70f},
    {"new_best", "sweep", 35280, 0.85f},      {"level_complete", "sweep", 30870, 0.75f},
    {"daily_reward", "sweep", 26460, 0.70f},  {"quest_complete", "tone", 13230, 0.70f},
    {"token_earned", "tone", 8820, 0.55f},    {"mystery_box", "sweep", 26460, 0.70f},
    {"streak_milestone", "sweep", 35280, 0.85f}, {"game_over", "sweep", 17640, 0.55f},
    {"back", "tone", 1764, 0.45f},            {"modal_open", "sweep", 6615, 0.50f},
    {"score_milestone", "tone", 15435, 0.65f}, {"coin_purchase", "sweep", 17640, 0.70f},
    {"redeem", "sweep", 26460, 0.85f},        {"play", "sweep", 17640, 0.70f},
    {"reel_spin", "sweep", 35280, 0.50f},
};

std::vector<float> SamplesOf(const AudioManager::Clip& clip)
{
    std::vector<float> samples(static_cast<std::size_t>(clip->Samples() * clip->Channels()));
    clip->GetData(samples, 0);
    return samples;
}

int ZeroCrossings(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    int crossings = 0;
    for (std::size_t i = from + 1; i < to; ++i) {
        crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f) ? 1 : 0;
    }
    return crossings;
}

class AudioManagerTest : public EffectsFixture {
protected:
    Engine::Ref<AudioManager> Wake(const std::string& objectName = AudioManager::ObjectName)
    {
        return Engine::GameObject::Create(objectName)->AddComponent<AudioManager>();
    }

    // Gives each listed id a file of its own, so a play is recorded under the id's file name.
    void WriteFilesFor(const std::vector<std::string>& ids)
    {
        for (const std::string& id : ids) {
            WriteWav(std::string(AudioManager::ResourceFolder) + id, 10);
        }
    }

    Engine::RecordingAudioOutput& Output() { return static_cast<Engine::RecordingAudioOutput&>(Engine::AudioOutput::Current()); }

    std::vector<std::string> PlayedClips()
    {
        std::vector<std::string> names;
        for (const auto& play : Output().Plays()) {
            names.push_back(play.clipName);
        }
        return names;
    }
};

TEST_F(AudioManagerTest, WithoutFilesEveryCatalogueIdHoldsItsSynthesisedClipAndWarnsOnce)
{
    Engine::Ref<AudioManager> audio = Wake();
    for (const CatalogueEntry& entry : Catalogue) {
        SCOPED_TRACE(entry.id);
        const AudioManager::Clip clip = audio->GetClip(entry.id);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->Name(), entry.synth);
        EXPECT_EQ(clip->Samples(), entry.frames);
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->Frequency(), 44100);
        const std::vector<float> samples = SamplesOf(clip);
        EXPECT_EQ(samples.front(), 0.0f);
        const float peak = std::abs(*std::max_element(samples.begin(), samples.end(),
                                                      [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LE(peak, entry.vol);
        EXPECT_GT(peak, 0.25f * entry.vol);
        EXPECT_EQ(LogCount(LogLevel::Warning, std::string("[AudioManager] Missing Audio/SFX/sfx_") + entry.id +
                                                  ", using procedural fallback for '" + entry.id + "'."),
                  1);
    }
    EXPECT_EQ(LogCount(LogLevel::Warning, "[AudioManager] Missing "), 31);
    EXPECT_FALSE(audio->GetClip("unknown"));
}

TEST_F(AudioManagerTest, SweepsRampInAndOutAndFallingOnesGlideDown)
{
    Engine::Ref<AudioManager> audio = Wake();
    const std::vector<float> sweep = SamplesOf(audio->GetClip("clear1"));
    // The envelope of the last sample is about 30/44100.
    EXPECT_LE(std::abs(sweep.back()), 0.65f * 30.0f / 44100.0f * 1.01f);
    for (const char* id : {"error", "game_over"}) {
        SCOPED_TRACE(id);
        const std::vector<float> samples = SamplesOf(audio->GetClip(id));
        const std::size_t half = samples.size() / 2;
        EXPECT_GT(ZeroCrossings(samples, 0, half), ZeroCrossings(samples, half, samples.size()));
    }
    const std::vector<float> rising = SamplesOf(audio->GetClip("clear3"));
    EXPECT_LT(ZeroCrossings(rising, 0, rising.size() / 2), ZeroCrossings(rising, rising.size() / 2, rising.size()));
    // "back" and "click" sound alike but are two clips.
    EXPECT_NE(audio->GetClip("back"), audio->GetClip("click"));
    EXPECT_EQ(SamplesOf(audio->GetClip("back")), SamplesOf(audio->GetClip("click")));
}

TEST_F(AudioManagerTest, AFileReplacesTheClipOfItsIdOnly)
{
    WriteWav("Audio/SFX/sfx_click", 300);
    Engine::Ref<AudioManager> audio = Wake();
    EXPECT_EQ(audio->GetClip("click")->Name(), "sfx_click");
    EXPECT_EQ(audio->GetClip("click")->Samples(), 300);
    EXPECT_EQ(audio->GetClip("back")->Name(), "tone");
    EXPECT_EQ(LogCount(LogLevel::Warning, "[AudioManager] Missing "), 30);
    EXPECT_FALSE(LogContains(LogLevel::Warning, "sfx_click,"));
}

TEST_F(AudioManagerTest, FirstRunIsUnmutedAtVolumePointSeven)
{
    Engine::Ref<AudioManager> audio = Wake();
    EXPECT_FALSE(audio->IsMuted());
    EXPECT_FLOAT_EQ(audio->Volume(), 0.7f);
    EXPECT_FLOAT_EQ(audio->GetComponent<Engine::AudioSource>()->Volume(), 0.7f);
    EXPECT_FALSE(audio->GetComponent<Engine::AudioSource>()->playOnAwake);
    EXPECT_EQ(AudioManager::Instance(), audio);
}

TEST_F(AudioManagerTest, StoredSettingsAreReadAsStored)
{
    Engine::PlayerPrefs::SetInt(AudioManager::PrefMuted, 2);
    Engine::PlayerPrefs::SetFloat(AudioManager::PrefVolume, 0.25f);
    Engine::Ref<AudioManager> audio = Wake();
    EXPECT_FALSE(audio->IsMuted()) << "only 1 means muted";
    EXPECT_FLOAT_EQ(audio->Volume(), 0.25f);
    EXPECT_FLOAT_EQ(audio->GetComponent<Engine::AudioSource>()->Volume(), 0.25f);
}

TEST_F(AudioManagerTest, SetVolumeClampsAppliesAndStores)
{
    Engine::Ref<AudioManager> audio = Wake();
    for (auto [given, expected] : {std::pair{1.5f, 1.0f}, std::pair{-0.2f, 0.0f}, std::pair{0.4f, 0.4f}}) {
        SCOPED_TRACE(given);
        audio->SetVolume(given);
        EXPECT_FLOAT_EQ(audio->Volume(), expected);
        EXPECT_FLOAT_EQ(audio->GetComponent<Engine::AudioSource>()->Volume(), expected);
        EXPECT_FLOAT_EQ(Engine::PlayerPrefs::GetFloat(AudioManager::PrefVolume, -1.0f), expected);
    }
}

TEST_F(AudioManagerTest, MuteIsStoredAndKeepsNewSoundsFromStarting)
{
    WriteFilesFor({"place"});
    Engine::Ref<AudioManager> audio = Wake();
    audio->ToggleMute();
    EXPECT_TRUE(audio->IsMuted());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioManager::PrefMuted, -1), 1);
    audio->PlayPlace();
    audio->PlayClear(2);
    audio->PlayCombo(3);
    EXPECT_TRUE(Output().Plays().empty());

    audio->ToggleMute();
    EXPECT_FALSE(audio->IsMuted());
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(AudioManager::PrefMuted, -1), 0);
    EXPECT_TRUE(Output().Plays().empty()) << "unmuting replays nothing";
    audio->PlayPlace();
    EXPECT_EQ(PlayedClips(), std::vector<std::string>{"sfx_place"});
    EXPECT_FLOAT_EQ(Output().Plays().front().volume, 0.7f);
}

TEST_F(AudioManagerTest, MuteIsReadBackOnTheNextRun)
{
    Wake()->SetMuted(true);
    Engine::Runtime::Reset();
    EXPECT_TRUE(Wake()->IsMuted());
}

TEST_F(AudioManagerTest, ClearAndComboPickTheirSoundByCount)
{
    WriteFilesFor({"clear1", "clear2", "clear3", "combo_good", "combo_goodjob", "combo_awesome", "combo_incredible"});
    Engine::Ref<AudioManager> audio = Wake();
    const std::pair<int, const char*> clears[] = {{-1, "sfx_clear1"}, {0, "sfx_clear1"}, {1, "sfx_clear1"},
                                                  {2, "sfx_clear2"},  {3, "sfx_clear3"}, {7, "sfx_clear3"}};
    for (auto [lines, clip] : clears) {
        Output().Clear();
        audio->PlayClear(lines);
        EXPECT_EQ(PlayedClips(), std::vector<std::string>{clip}) << lines << " lines";
    }
    const std::pair<int, const char*> combos[] = {{1, "sfx_combo_good"},    {2, "sfx_combo_good"},
                                                  {3, "sfx_combo_goodjob"}, {4, "sfx_combo_awesome"},
                                                  {5, "sfx_combo_incredible"}, {9, "sfx_combo_incredible"}};
    for (auto [level, clip] : combos) {
        Output().Clear();
        audio->PlayCombo(level);
        EXPECT_EQ(PlayedClips(), std::vector<std::string>{clip}) << "level " << level;
    }
}

TEST_F(AudioManagerTest, EachEventPlaysItsOwnId)
{
    const std::pair<void (AudioManager::*)(), const char*> events[] = {
        {&AudioManager::PlayPlace, "place"},
        {&AudioManager::PlayClick, "click"},
        {&AudioManager::PlayCoin, "coin"},
        {&AudioManager::PlayError, "error"},
        {&AudioManager::PlayBoom, "boom"},
        {&AudioManager::PlayGold, "gold"},
        {&AudioManager::PlayRainbow, "rainbow"},
        {&AudioManager::PlayZap, "zap"},
        {&AudioManager::PlayMatch2x, "match2x"},
        {&AudioManager::PlayNewBest, "new_best"},
        {&AudioManager::PlayLevelComplete, "level_complete"},
        {&AudioManager::PlayDailyReward, "daily_reward"},
        {&AudioManager::PlayQuestComplete, "quest_complete"},
        {&AudioManager::PlayTokenEarned, "token_earned"},
        {&AudioManager::PlayMysteryBox, "mystery_box"},
        {&AudioManager::PlayStreakMilestone, "streak_milestone"},
        {&AudioManager::PlayGameOver, "game_over"},
        {&AudioManager::PlayBack, "back"},
        {&AudioManager::PlayModalOpen, "modal_open"},
        {&AudioManager::PlayScoreMilestone, "score_milestone"},
        {&AudioManager::PlayCoinPurchase, "coin_purchase"},
        {&AudioManager::PlayRedeem, "redeem"},
        {&AudioManager::PlayPlayBtn, "play"},
        {&AudioManager::PlayReelSpin, "reel_spin"},
    };
    std::vector<std::string> ids;
    for (const auto& event : events) {
        ids.push_back(event.second);
    }
    WriteFilesFor(ids);
    Engine::Ref<AudioManager> audio = Wake();
    for (const auto& [play, id] : events) {
        Output().Clear();
        ((*audio).*play)();
        EXPECT_EQ(PlayedClips(), std::vector<std::string>{std::string("sfx_") + id});
    }
}

TEST_F(AudioManagerTest, OneShotsOverlap)
{
    Engine::Ref<AudioManager> audio = Wake();
    audio->PlayPlace();
    audio->PlayPlace();
    audio->PlayClear(1);
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"tone", "tone", "sweep"}));
}

TEST_F(AudioManagerTest, ASecondPlayerRemovesItsOwnObjectAndTheFirstPlaysOn)
{
    Engine::Ref<AudioManager> first = Wake();
    const int warnings = LogCount(LogLevel::Warning);
    Engine::Ref<Engine::GameObject> placed = Engine::GameObject::Create("SceneAudio");
    placed->AddComponent<Engine::AudioListener>();
    placed->AddComponent<AudioManager>();
    Frames(1);
    EXPECT_FALSE(placed) << "the copy's whole object goes";
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(LogCount(LogLevel::Warning), warnings) << "the copy builds no catalogue";
    first->PlayClick();
    EXPECT_EQ(Output().Plays().size(), 1u);
}

TEST_F(AudioManagerTest, AListenerIsAddedOnlyWhenTheSceneHasNone)
{
    Engine::Ref<AudioManager> audio = Wake();
    EXPECT_TRUE(audio->GetComponent<Engine::AudioListener>());
    EXPECT_TRUE(LogContains(LogLevel::Info, "[AudioManager]"));
    EXPECT_TRUE(LogContains(LogLevel::Info, "AudioManager_Auto"));

    Engine::Runtime::Reset();
    Engine::GameObject::Create("Camera")->AddComponent<Engine::AudioListener>();
    const int infos = LogCount(LogLevel::Info, "[AudioManager]");
    audio = Wake();
    EXPECT_FALSE(audio->GetComponent<Engine::AudioListener>());
    EXPECT_EQ(LogCount(LogLevel::Info, "[AudioManager]"), infos);
}

} // namespace
} // namespace EffectsTest
