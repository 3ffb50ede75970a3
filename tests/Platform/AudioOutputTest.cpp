/*
 * Checks how the current audio output changes between the silent recording one and SDL's device.
 * Asking for the device swaps it in only if SDL can open it; on failure the recording output
 * stays, and shutting down leads back to recording. The driver is chosen through an environment
 * variable, which holds for the whole process and is therefore cleared after each test.
 */
#include "Support/LogRecorder.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/RecordingAudioOutput.h"
#include "Platform/Sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>

namespace {

using Engine::AudioOutput;
using Engine::RecordingAudioOutput;
using Platform::Sdl::SdlPlatform;

// Picks SDL's audio driver for one test and puts the recording output back afterwards.
class AudioOutputChoice : public ::testing::Test {
protected:
    void TearDown() override
    {
        AudioOutput::Shutdown();
        ::unsetenv("SDL_AUDIODRIVER");
    }
    static bool IsRecording() { return dynamic_cast<RecordingAudioOutput*>(&AudioOutput::Current()) != nullptr; }
};

TEST_F(AudioOutputChoice, SilentRecordingOutputUntilTheDeviceIsAskedFor)
{
    AudioOutput::Shutdown();
    EXPECT_TRUE(IsRecording());
}

TEST_F(AudioOutputChoice, DeviceOutputPlaysOnSdlsAudioThread)
{
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(SdlPlatform::UseAudioDevice());
    EXPECT_FALSE(IsRecording());
    // One channel of 4410 samples at 44100 per second lasts a tenth of a second, so the eight
    // plays below overlap.
    auto clip = Engine::AudioClip::Create("tone", 4410, 1, 44100);
    auto gain = std::make_shared<std::atomic<float>>(0.5f);
    for (int i = 0; i < 8; ++i) {
        AudioOutput::Current().Play(*clip, gain, 1.0f); // while the device thread mixes
    }
    AudioOutput::Shutdown();
    EXPECT_TRUE(IsRecording());
}

TEST_F(AudioOutputChoice, NoDeviceKeepsTheRecordingOutputAndWarns)
{
    EngineTest::LogRecorder log;
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    RecordingAudioOutput& recording = AudioOutput::UseRecording();
    EXPECT_FALSE(SdlPlatform::UseAudioDevice());
    // Compares addresses: the very same output must stay in place, not a new one of the same type.
    EXPECT_EQ(&AudioOutput::Current(), &recording);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[Audio] No audio"));
}

} // namespace
