/*
 * Checks that clips keep their shape and interleaved float samples, and that bad shapes, ranges
 * and files are refused. The in-memory tests build clips with Create and move samples through
 * SetData and GetData at frame offsets. The file tests write into a temporary folder, point the
 * shared resource root at it and load clips by a path without an extension. A LogRecorder alive
 * during a refused call lets a test look for the logged line as well as the result.
 */
#include "Support/LogRecorder.h"
#include "Support/ReadableParamName.h"
#include "Support/TempDirectory.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Storage/Resources.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Engine::AudioClip;
using Engine::LogLevel;

struct BadShape {
    int frames;
    int channels;
    int frequency;
};

void PrintTo(const BadShape& shape, std::ostream* out)
{
    *out << shape.frames << " frames " << shape.channels << " channels " << shape.frequency << " Hz";
}

class AudioClipRefusesShape : public ::testing::TestWithParam<BadShape> {};

TEST_P(AudioClipRefusesShape, WithAnErrorAndNoClip)
{
    EngineTest::LogRecorder log;
    const BadShape& shape = GetParam();
    EXPECT_EQ(AudioClip::Create("bad", shape.frames, shape.channels, shape.frequency), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot create clip 'bad'"));
}

// Each case breaks a single field and keeps the others valid, so that field alone must cause the
// refusal.
INSTANTIATE_TEST_SUITE_P(NonPositive, AudioClipRefusesShape,
                         ::testing::Values(BadShape{0, 1, 44100}, BadShape{-5, 1, 44100}, BadShape{10, 0, 44100},
                                           BadShape{10, 2, 0}),
                         TestSupport::ReadableParamName());

TEST(AudioClip, CreatedClipIsSilentUntilDataIsWrittenAtAFrameOffset)
{
    auto clip = AudioClip::Create("tone", 4, 2, 22050);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "tone");
    EXPECT_EQ(clip->Samples(), 4);
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_FLOAT_EQ(clip->Length(), 4.0f / 22050.0f);

    const std::vector<float> pair = {0.5f, -0.5f, 0.25f, -0.25f};
    // Offset 1 counts frames, not floats: with two channels the four values land at indices 2 to 5
    // of the eight, and frames 0 and 3 stay zero.
    ASSERT_TRUE(clip->SetData(pair, 1));
    std::vector<float> all(8);
    ASSERT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{0, 0, 0.5f, -0.5f, 0.25f, -0.25f, 0, 0}));
}

TEST(AudioClip, WritesThatDoNotFitAreRefusedAndChangeNothing)
{
    EngineTest::LogRecorder log;
    auto clip = AudioClip::Create("short", 3, 1, 44100);
    const std::vector<float> ones(2, 1.0f);
    // Two mono frames at offset 2 would fill frames 2 and 3, but the last frame is 2. The write
    // must be refused whole, not cut to the part that fits.
    EXPECT_FALSE(clip->SetData(ones, 2));
    EXPECT_FALSE(clip->SetData(ones, -1));
    std::vector<float> read(4);
    EXPECT_FALSE(clip->GetData(read, 0));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "SetData on clip 'short' refused"));
    std::vector<float> all(3);
    ASSERT_TRUE(clip->GetData(all, 0));
    EXPECT_EQ(all, (std::vector<float>{0, 0, 0}));
}

TEST(AudioClip, WritingLeavesTheSamplesAPlayingVoiceHoldsAlone)
{
    auto clip = AudioClip::Create("shared", 2, 1, 44100);
    const std::vector<float> first = {0.1f, 0.2f};
    clip->SetData(first, 0);
    // Holds the samples as a playing voice would. The second SetData must publish a new buffer
    // instead of writing into this one, or the samples would change under their reader.
    const auto playing = clip->Buffer();
    const std::vector<float> second = {0.9f, 0.9f};
    clip->SetData(second, 0);
    EXPECT_EQ(*playing, first);
    EXPECT_EQ(*clip->Buffer(), second);
}

// A 16-bit PCM WAV file with the given interleaved samples.
void WriteWav(const std::filesystem::path& file, int channels, int rate, const std::vector<std::int16_t>& samples)
{
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // 36 is the rest of the header after this field: 4 bytes for WAVE, 24 for the format chunk and
    // 8 for the data chunk's header. Four samples add 8 bytes, giving 44.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(static_cast<std::uint16_t>(channels));
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * channels * 2));
    u16(static_cast<std::uint16_t>(channels * 2));
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    for (std::int16_t sample : samples) {
        u16(static_cast<std::uint16_t>(sample));
    }
}

class AudioClipFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(folder.Path() / "Audio" / "SFX");
        shippedRoot = Engine::Resources::Root();
        Engine::Resources::SetRoot(folder.Path());
    }
    // Puts the root back for later tests in the process, before the fixture's members, and with
    // them the temporary folder, are destroyed.
    void TearDown() override { Engine::Resources::SetRoot(shippedRoot); }

    EngineTest::TempDirectory folder;
    std::filesystem::path shippedRoot;
};

TEST_F(AudioClipFiles, WavLoadsThroughResourcesKeepingChannelsRateAndSamples)
{
    WriteWav(folder.Path() / "Audio" / "SFX" / "sfx_click.wav", 2, 22050, {16384, -16384, 0, 32767});
    const auto clip = Engine::Resources::Load<AudioClip>("Audio/SFX/sfx_click");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Name(), "sfx_click");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->Frequency(), 22050);
    EXPECT_EQ(clip->Samples(), 2);
    std::vector<float> samples(4);
    ASSERT_TRUE(clip->GetData(samples, 0));
    // Samples are scaled by 1/32768: 16384 gives 0.5, while 32767 gives about 0.99997, hence the
    // tolerance on the last one.
    EXPECT_FLOAT_EQ(samples[0], 0.5f);
    EXPECT_FLOAT_EQ(samples[1], -0.5f);
    EXPECT_FLOAT_EQ(samples[2], 0.0f);
    EXPECT_NEAR(samples[3], 1.0f, 1e-4f);
}

TEST_F(AudioClipFiles, MissingOrBrokenFilesGiveNoClip)
{
    EngineTest::LogRecorder log;
    // The unnamed stream closes at the end of the statement, so the text is on disk before Load
    // reads it.
    std::ofstream(folder.Path() / "Audio" / "SFX" / "sfx_broken.wav") << "not a sound";
    EXPECT_EQ(Engine::Resources::Load<AudioClip>("Audio/SFX/sfx_broken"), nullptr);
    EXPECT_EQ(Engine::Resources::Load<AudioClip>("Audio/SFX/sfx_absent"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sfx_broken.wav"));
}

} // namespace
