/*
 * Checks the game's sound player: the clips it synthesises when no sound file exists, the files
 * that replace them, its stored volume and mute settings, and which sound a call starts. A table
 * lists the expected length, loudness, pitch and decay of each id, and the signal tests measure
 * the samples against it by counting zero crossings and comparing peaks. The playback tests read a
 * recording output that notes the name and volume of the clips started. Files and stored settings
 * are put in place before the player wakes, since it takes them up then.
 */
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

// What one id's fallback clip must measure up to. The synth field is the name the generated clip
// carries, and vol is a ceiling for its loudest sample. Tones have equal from and to, so one pitch
// formula serves both kinds.
struct CatalogueEntry {
    const char* id;
    const char* synth;
    int frames;
    float vol;
    // A tone holds `from`; a sweep glides linearly from `from` to `to` (hertz).
    float from;
    float to;
    // A tone's envelope is exp(-decay × t); sweeps only ramp in and out.
    float decay;
};

// Every id of the catalogue with what it synthesises: frames = duration × 44,100.
const CatalogueEntry Catalogue[] = {
    {"place", "tone", 4410, 0.55f, 180.0f, 180.0f, 12.0f},
    {"click", "tone", 1764, 0.45f, 1200.0f, 1200.0f, 35.0f},
    {"coin", "tone", 3528, 0.55f, 1500.0f, 1500.0f, 18.0f},
    {"error", "sweep", 8820, 0.55f, 400.0f, 200.0f, 0.0f},
    {"clear1", "sweep", 12348, 0.65f, 220.0f, 880.0f, 0.0f},
    {"clear2", "sweep", 15876, 0.75f, 330.0f, 1320.0f, 0.0f},
    {"clear3", "sweep", 20286, 0.85f, 440.0f, 1760.0f, 0.0f},
    {"combo_good", "tone", 9702, 0.65f, 523.25f, 523.25f, 6.0f},
    {"combo_goodjob", "tone", 9702, 0.65f, 659.25f, 659.25f, 6.0f},
    {"combo_awesome", "tone", 9702, 0.70f, 880.0f, 880.0f, 6.0f},
    {"combo_incredible", "tone", 9702, 0.80f, 1318.51f, 1318.51f, 6.0f},
    {"boom", "sweep", 17640, 0.85f, 80.0f, 200.0f, 0.0f},
    {"gold", "sweep", 15435, 0.70f, 800.0f, 2000.0f, 0.0f},
    {"rainbow", "sweep", 17640, 0.70f, 440.0f, 1760.0f, 0.0f},
    {"zap", "sweep", 11025, 0.55f, 1500.0f, 3000.0f, 0.0f},
    {"match2x", "sweep", 15435, 0.70f, 660.0f, 1320.0f, 0.0f},
    {"new_best", "sweep", 35280, 0.85f, 440.0f, 1760.0f, 0.0f},
    {"level_complete", "sweep", 30870, 0.75f, 523.0f, 1046.0f, 0.0f},
    {"daily_reward", "sweep", 26460, 0.70f, 330.0f, 1320.0f, 0.0f},
    {"quest_complete", "tone", 13230, 0.70f, 880.0f, 880.0f, 8.0f},
    {"token_earned", "tone", 8820, 0.55f, 1500.0f, 1500.0f, 14.0f},
    {"mystery_box", "sweep", 26460, 0.70f, 220.0f, 1100.0f, 0.0f},
    {"streak_milestone", "sweep", 35280, 0.85f, 523.0f, 1318.0f, 0.0f},
    {"game_over", "sweep", 17640, 0.55f, 440.0f, 220.0f, 0.0f},
    {"back", "tone", 1764, 0.45f, 1200.0f, 1200.0f, 35.0f},
    {"modal_open", "sweep", 6615, 0.50f, 440.0f, 880.0f, 0.0f},
    {"score_milestone", "tone", 15435, 0.65f, 1500.0f, 1500.0f, 6.0f},
    {"coin_purchase", "sweep", 17640, 0.70f, 660.0f, 1980.0f, 0.0f},
    {"redeem", "sweep", 26460, 0.85f, 523.0f, 1568.0f, 0.0f},
    {"play", "sweep", 17640, 0.70f, 440.0f, 880.0f, 0.0f},
    {"reel_spin", "sweep", 35280, 0.50f, 220.0f, 660.0f, 0.0f},
};

// Copies the whole clip from its first frame, with channels interleaved in one buffer. The clip
// must not be null, as it is dereferenced unchecked.
std::vector<float> SamplesOf(const AudioManager::Clip& clip)
{
    std::vector<float> samples(static_cast<std::size_t>(clip->Samples() * clip->Channels()));
    clip->GetData(samples, 0);
    return samples;
}

// Counts sign changes between neighbours inside [from, to). Zero counts as positive, so 0.2, -0.1,
// 0, 0.3 has two crossings and a sample resting on zero is not counted twice.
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
    // Adds the player to a new object. While another player is alive the new one is a duplicate
    // and removes itself, so a second call needs Runtime::Reset first.
    Engine::Ref<AudioManager> Wake(const std::string& objectName = AudioManager::ObjectName)
    {
        return Engine::GameObject::Create(objectName)->AddComponent<AudioManager>();
    }

    // Gives each listed id a file of its own, so a play is recorded under the id's file name.
    void WriteFilesFor(const std::vector<std::string>& ids)
    {
        // Without files the recorded names would be just "tone" or "sweep", which many ids share.
        // Ten samples are enough, since only the name matters.
        for (const std::string& id : ids) {
            WriteWav(std::string(AudioManager::ResourceFolder) + id, 10);
        }
    }

    // The cast is unchecked: the recording output must be the current one whenever this is called.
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
        // Compares by magnitude, so a trough deeper than the highest crest still counts as the
        // peak.
        const float peak = std::abs(*std::max_element(samples.begin(), samples.end(),
                                                      [](float a, float b) { return std::abs(a) < std::abs(b); }));
        EXPECT_LE(peak, entry.vol);
        // The lower bound catches a clip that is silent or far too quiet, which the ceiling alone
        // would let through.
        EXPECT_GT(peak, 0.25f * entry.vol);
        // The comma after the id keeps similar names apart: the text for "coin" does not match the
        // warning for "coin_purchase".
        EXPECT_EQ(LogCount(LogLevel::Warning, std::string("[AudioManager] Missing Audio/SFX/sfx_") + entry.id +
                                                  ", using procedural fallback for '" + entry.id + "'."),
                  1);
    }
    // One warning for each of the 31 rows of the table, so an id that the table lacks would raise
    // the count.
    EXPECT_EQ(LogCount(LogLevel::Warning, "[AudioManager] Missing "), 31);
    EXPECT_FALSE(audio->GetClip("unknown"));
}

// The pitch heard over a stretch of samples: half its zero crossings per second.
float HertzOver(const std::vector<float>& samples, std::size_t from, std::size_t to)
{
    // A wave crosses zero twice in a period. For "place", a fifth is 882 samples, or 0.02 s; 180
    // Hz crosses 7 times in it, which reads as 7 × 44100 / 1764 = 175 Hz.
    return static_cast<float>(ZeroCrossings(samples, from, to)) * 44100.0f / (2.0f * static_cast<float>(to - from));
}

// The loudest sample of one period from `at`.
float PeakOfPeriodAt(const std::vector<float>& samples, std::size_t at, float hertz)
{
    // Rounded up past a full period, so the window holds both a crest and a trough: 180 Hz gives
    // 245 + 1 samples. The loop stops at the clip's end if that comes sooner.
    const std::size_t period = static_cast<std::size_t>(44100.0f / hertz) + 1;
    float peak = 0.0f;
    for (std::size_t i = at; i < std::min(samples.size(), at + period); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

TEST_F(AudioManagerTest, EveryClipSoundsAtItsPitchAndEveryToneDecaysAtItsRate)
{
    Engine::Ref<AudioManager> audio = Wake();
    for (const CatalogueEntry& entry : Catalogue) {
        SCOPED_TRACE(entry.id);
        const std::vector<float> samples = SamplesOf(audio->GetClip(entry.id));
        const std::size_t fifth = samples.size() / 5;
        // A sweep glides linearly: over a fifth of the clip it sounds at the pitch of the fifth's middle.
        for (const std::size_t from : {std::size_t{0}, samples.size() - fifth}) {
            // The middle as a fraction of the clip: 0.1 for the first fifth and 0.9 for the last.
            // "error", falling from 400 to 200 Hz, should therefore read 380 and then 220.
            const float middle = (static_cast<float>(from) + 0.5f * static_cast<float>(fifth)) / static_cast<float>(samples.size());
            const float expected = entry.from + (entry.to - entry.from) * middle;
            // Within 4 %, or a crossing and a half where the stretch holds few of them.
            const float tolerance = std::max(0.04f * expected, 1.5f * 44100.0f / (2.0f * static_cast<float>(fifth)));
            EXPECT_NEAR(HertzOver(samples, from, from + fifth), expected, tolerance) << "from sample " << from;
        }
        if (entry.decay > 0.0f) {
            const std::size_t half = samples.size() / 2;
            // Dividing the two peaks cancels the clip's volume and leaves the decay alone. "place"
            // at its half, 0.05 s in, should be down to exp(-0.6), about 0.55.
            const float ratio = PeakOfPeriodAt(samples, half, entry.from) / PeakOfPeriodAt(samples, 0, entry.from);
            EXPECT_NEAR(ratio, std::exp(-entry.decay * static_cast<float>(half) / 44100.0f), 0.03f);
        }
    }
}

TEST_F(AudioManagerTest, SweepsRampInAndOutAndFallingOnesGlideDown)
{
    Engine::Ref<AudioManager> audio = Wake();
    // A sweep that stopped at full level would end in an audible click, so its last sample has to
    // be close to zero.
    const std::vector<float> sweep = SamplesOf(audio->GetClip("clear1"));
    // The envelope of the last sample is about 30/44100.
    EXPECT_LE(std::abs(sweep.back()), 0.65f * 30.0f / 44100.0f * 1.01f);
    for (const char* id : {"error", "game_over"}) {
        SCOPED_TRACE(id);
        const std::vector<float> samples = SamplesOf(audio->GetClip(id));
        const std::size_t half = samples.size() / 2;
        // Equal stretches of time make the counts comparable. "error" averages 350 Hz in its first
        // half and 250 Hz in its second, about 70 crossings against 50.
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
    // One file takes one warning away, 31 - 1 = 30; "back" still falls back although it sounds
    // like "click".
    EXPECT_EQ(LogCount(LogLevel::Warning, "[AudioManager] Missing "), 30);
    EXPECT_FALSE(LogContains(LogLevel::Warning, "sfx_click,"));
}

TEST_F(AudioManagerTest, FirstRunIsUnmutedAtVolumePointSeven)
{
    Engine::Ref<AudioManager> audio = Wake();
    EXPECT_FALSE(audio->IsMuted());
    EXPECT_FLOAT_EQ(audio->Volume(), 0.7f);
    // The player's own volume and that of its audio source are separate values, and the tests on
    // volume check that they agree.
    EXPECT_FLOAT_EQ(audio->GetComponent<Engine::AudioSource>()->Volume(), 0.7f);
    EXPECT_FALSE(audio->GetComponent<Engine::AudioSource>()->playOnAwake);
    EXPECT_EQ(AudioManager::Instance(), audio);
}

TEST_F(AudioManagerTest, StoredSettingsAreReadAsStored)
{
    // Stored before the player wakes. The volume differs from the default of 0.7, so a player that
    // ignored the setting would fail.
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
    // One value above the range, one below it and one inside, which must pass through unchanged.
    for (auto [given, expected] : {std::pair{1.5f, 1.0f}, std::pair{-0.2f, 0.0f}, std::pair{0.4f, 0.4f}}) {
        SCOPED_TRACE(given);
        audio->SetVolume(given);
        EXPECT_FLOAT_EQ(audio->Volume(), expected);
        EXPECT_FLOAT_EQ(audio->GetComponent<Engine::AudioSource>()->Volume(), expected);
        // The fallback of -1 lies outside the allowed range, so a value that was never stored
        // cannot pass for a clamped one.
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
    // One call for each way of choosing a sound: a fixed id, the number of lines and the combo
    // level. Mute has to stop all three.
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
    // The play after unmuting is at the default volume, so muting has not altered it.
    EXPECT_FLOAT_EQ(Output().Plays().front().volume, 0.7f);
}

TEST_F(AudioManagerTest, MuteIsReadBackOnTheNextRun)
{
    Wake()->SetMuted(true);
    // Stands for a restart: the first player goes, so the next is no duplicate, while the stored
    // preferences remain.
    Engine::Runtime::Reset();
    EXPECT_TRUE(Wake()->IsMuted());
}

TEST_F(AudioManagerTest, ClearAndComboPickTheirSoundByCount)
{
    WriteFilesFor({"clear1", "clear2", "clear3", "combo_good", "combo_goodjob", "combo_awesome", "combo_incredible"});
    Engine::Ref<AudioManager> audio = Wake();
    // Counts of 1 or less, negatives included, share the first sound, and 3 or more share the
    // third.
    const std::pair<int, const char*> clears[] = {{-1, "sfx_clear1"}, {0, "sfx_clear1"}, {1, "sfx_clear1"},
                                                  {2, "sfx_clear2"},  {3, "sfx_clear3"}, {7, "sfx_clear3"}};
    for (auto [lines, clip] : clears) {
        Output().Clear();
        audio->PlayClear(lines);
        EXPECT_EQ(PlayedClips(), std::vector<std::string>{clip}) << lines << " lines";
    }
    // Levels 1 and 2 share a sound, 3 and 4 have their own, and everything from 5 up keeps the
    // last one.
    const std::pair<int, const char*> combos[] = {{1, "sfx_combo_good"},    {2, "sfx_combo_good"},
                                                  {3, "sfx_combo_goodjob"}, {4, "sfx_combo_awesome"},
                                                  {5, "sfx_combo_incredible"}, {9, "sfx_combo_incredible"}};
    for (auto [level, clip] : combos) {
        // Emptied before the call, so the comparison also proves that exactly one sound started.
        Output().Clear();
        audio->PlayCombo(level);
        EXPECT_EQ(PlayedClips(), std::vector<std::string>{clip}) << "level " << level;
    }
}

TEST_F(AudioManagerTest, EachEventPlaysItsOwnId)
{
    // These 24 and the seven sounds picked by count in the test above make up the 31 ids of the
    // catalogue.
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
    // All three are recorded although nothing waits for an earlier one to finish, and the repeated
    // sound is not merged with the first.
    EXPECT_EQ(PlayedClips(), (std::vector<std::string>{"tone", "tone", "sweep"}));
}

TEST_F(AudioManagerTest, ASecondPlayerRemovesItsOwnObjectAndTheFirstPlaysOn)
{
    Engine::Ref<AudioManager> first = Wake();
    // Taken after the first player has logged its missing files, so any increase would come from
    // the copy.
    const int warnings = LogCount(LogLevel::Warning);
    Engine::Ref<Engine::GameObject> placed = Engine::GameObject::Create("SceneAudio");
    // The extra component shows that the copy destroys its whole object and not just itself.
    placed->AddComponent<Engine::AudioListener>();
    placed->AddComponent<AudioManager>();
    Frames(1);
    EXPECT_FALSE(placed) << "the copy's whole object goes";
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(LogCount(LogLevel::Warning), warnings) << "the copy builds no catalogue";
    first->PlayClick();
    // A single recorded play also shows that the copy did not answer the call as well.
    EXPECT_EQ(Output().Plays().size(), 1u);
}

TEST_F(AudioManagerTest, AListenerIsAddedOnlyWhenTheSceneHasNone)
{
    Engine::Ref<AudioManager> audio = Wake();
    EXPECT_TRUE(audio->GetComponent<Engine::AudioListener>());
    EXPECT_TRUE(LogContains(LogLevel::Info, "[AudioManager]"));
    EXPECT_TRUE(LogContains(LogLevel::Info, "AudioManager_Auto"));

    Engine::Runtime::Reset();
    // The camera's listener must exist before the player wakes, because that is when the player
    // looks for one.
    Engine::GameObject::Create("Camera")->AddComponent<Engine::AudioListener>();
    // Counted again after the reset, so the message from the first half of the test is not taken
    // for a new one.
    const int infos = LogCount(LogLevel::Info, "[AudioManager]");
    audio = Wake();
    EXPECT_FALSE(audio->GetComponent<Engine::AudioListener>());
    EXPECT_EQ(LogCount(LogLevel::Info, "[AudioManager]"), infos);
}

} // namespace
} // namespace EffectsTest
