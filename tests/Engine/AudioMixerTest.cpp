/*
 * Feeds short hand-made voices to an AudioMixer and compares the blocks it renders with known
 * sums. The voices share one atomic gain that SetUp returns to 1. Successive Mix calls continue
 * where the last one stopped, so the order of Play and Mix calls decides the expected samples.
 */
#include "Engine/Audio/AudioMixer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

namespace {

using Engine::AudioMixer;

class AudioMixing : public ::testing::Test {
protected:
    static AudioMixer::Voice VoiceOf(std::vector<float> samples, int channels = 1, int frequency = 100,
                                     float volumeScale = 1.0f)
    {
        return {std::make_shared<const std::vector<float>>(std::move(samples)), channels, frequency, gain, volumeScale, 0.0};
    }
    std::vector<float> Mix(int frames, int channels = 1, int frequency = 100)
    {
        // Prefilled with 7 so that a sample Mix did not overwrite would show, even where silence
        // is expected.
        std::vector<float> out(static_cast<std::size_t>(frames * channels), 7.0f);
        mixer.Mix(out.data(), frames, channels, frequency);
        return out;
    }

    static inline std::shared_ptr<std::atomic<float>> gain = std::make_shared<std::atomic<float>>(1.0f);
    AudioMixer mixer;

    void SetUp() override { gain->store(1.0f); }
};

TEST_F(AudioMixing, ANewVoiceAddsToOneAlreadyPlaying)
{
    mixer.Play(VoiceOf({0.1f, 0.1f, 0.1f, 0.1f}));
    EXPECT_EQ(Mix(2), (std::vector<float>{0.1f, 0.1f}));
    mixer.Play(VoiceOf({0.2f, 0.2f, 0.2f}));
    EXPECT_EQ(mixer.PlayingCount(), 2);
    const std::vector<float> both = Mix(3);
    EXPECT_FLOAT_EQ(both[0], 0.3f);
    EXPECT_FLOAT_EQ(both[1], 0.3f);
    EXPECT_FLOAT_EQ(both[2], 0.2f); // the first has ended; the second plays on
    EXPECT_EQ(mixer.PlayingCount(), 0);
    EXPECT_EQ(Mix(1), (std::vector<float>{0.0f}));
}

TEST_F(AudioMixing, SourceVolumeChangeScalesWhatIsPlaying)
{
    mixer.Play(VoiceOf({0.8f, 0.8f, 0.8f, 0.8f}, 1, 100, 0.5f));
    gain->store(0.5f);
    // The gain is read while mixing, not at Play: 0.8 * 0.5 * 0.5 is 0.2, and after the next store
    // 0.8 * 0.5 * 0.25 is 0.1.
    EXPECT_EQ(Mix(2), (std::vector<float>{0.2f, 0.2f}));
    gain->store(0.25f);
    EXPECT_EQ(Mix(2), (std::vector<float>{0.1f, 0.1f}));
}

TEST_F(AudioMixing, ResamplesToTheOutputRateAndMapsChannels)
{
    mixer.Play(VoiceOf({0.0f, 0.4f}, 1, 50));
    // A 50 Hz voice moves half a source frame per 100 Hz output frame: positions 0, 0.5, 1 and 1.5
    // give 0, 0.2, 0.4 and a held 0.4, each copied to both channels.
    EXPECT_EQ(Mix(4, 2), (std::vector<float>{0.0f, 0.0f, 0.2f, 0.2f, 0.4f, 0.4f, 0.4f, 0.4f}));
    mixer.Play(VoiceOf({0.2f, 0.6f}, 2, 100));
    EXPECT_EQ(Mix(1, 1), (std::vector<float>{0.4f})); // stereo into mono: the channels' mean
}

TEST_F(AudioMixing, LoudMixIsClampedAndStopAllSilencesEverything)
{
    mixer.Play(VoiceOf({0.9f, -0.9f}));
    mixer.Play(VoiceOf({0.9f, -0.9f}));
    // 0.9 + 0.9 is 1.8, clamped to 1. The voices' next frame would mix to -1 if StopAll left them
    // playing.
    EXPECT_EQ(Mix(1), (std::vector<float>{1.0f}));
    mixer.StopAll();
    EXPECT_EQ(Mix(1), (std::vector<float>{0.0f}));
}

TEST_F(AudioMixing, IgnoresEmptyVoicesAndNonsenseOutputShapes)
{
    mixer.Play(VoiceOf({}));
    EXPECT_EQ(mixer.PlayingCount(), 0);
    mixer.Play(VoiceOf({0.5f}));
    std::vector<float> untouched(2, 7.0f);
    mixer.Mix(untouched.data(), 2, 0, 100);
    mixer.Mix(untouched.data(), 2, 1, 0);
    EXPECT_EQ(untouched, (std::vector<float>{7.0f, 7.0f}));
    EXPECT_EQ(mixer.PlayingCount(), 1);
}

} // namespace
