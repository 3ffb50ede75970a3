/*
 * Checks that a texture made from a decoder puts off the decoding until its pixels are needed,
 * does it once however many readers there are, and falls back to clear pixels when the data has
 * the wrong size. A counter inside the decoder shows when and how often it ran.
 */
#include "Support/EngineTestFixture.h"

#include "Engine/Render/Texture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

using namespace Engine;

namespace {

class TextureDecodeTest : public EngineTest::EngineTestFixture {};

// A 2 x 1 picture, opaque red then half-clear blue, counting how often it is decoded.
Texture::Decoder CountingDecoder(std::atomic<int>& decodes, std::vector<std::uint8_t> rgba = {255, 0, 0, 255, 0, 0, 255, 128})
{
    // The bytes are copied into the decoder, but the counter is held by reference, so it must be
    // declared before the texture and outlive it.
    return [&decodes, rgba] {
        ++decodes;
        return rgba;
    };
}

TEST_F(TextureDecodeTest, ItsSizeIsKnownAtOnceAndItsPixelsAreDecodedOnceWhenFirstRead)
{
    std::atomic<int> decodes = 0;
    const Texture texture(2, 1, CountingDecoder(decodes), "Pic");
    EXPECT_EQ(texture.Width(), 2);
    EXPECT_EQ(texture.Height(), 1);
    EXPECT_EQ(decodes, 0) << "nothing drew it yet";

    EXPECT_EQ(texture.PixelAt(0, 0), Color(1, 0, 0, 1));
    EXPECT_FALSE(texture.IsOpaque());
    // Two pixels of four bytes each; this read reuses the bytes decoded for PixelAt.
    EXPECT_EQ(texture.Pixels().size(), 8u);
    EXPECT_EQ(decodes, 1);
}

TEST_F(TextureDecodeTest, ReadersOnSeveralThreadsShareOneDecoding)
{
    std::atomic<int> decodes = 0;
    const Texture texture(2, 1, CountingDecoder(decodes), "Pic");
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) {
        // Byte 3 is the alpha of the first pixel; whichever thread comes first, each reader must
        // see finished data.
        readers.emplace_back([&] { EXPECT_EQ(texture.Pixels()[3], 255); });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    EXPECT_EQ(decodes, 1);
}

TEST_F(TextureDecodeTest, APictureThatDoesNotDecodeToItsSizeIsDrawnClear)
{
    struct Case {
        const char* name;
        std::vector<std::uint8_t> decoded;
        bool logged;
    };
    // The silent case comes first because both textures share a name and the test's log, so an
    // earlier error would spoil its check.
    const Case cases[] = {
        {"nothing (the decoder logged why)", {}, false},
        {"too few pixels", {255, 0, 0, 255}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::atomic<int> decodes = 0;
        const Texture texture(2, 1, CountingDecoder(decodes, c.decoded), "Broken.png");
        // Eight zero bytes make two fully clear pixels, so later readers still find a buffer of
        // the expected size.
        EXPECT_EQ(texture.Pixels(), std::vector<std::uint8_t>(8, 0));
        EXPECT_FALSE(texture.IsOpaque());
        EXPECT_EQ(RecordedLog().Contains(LogLevel::Error, "Broken.png"), c.logged);
    }
}

} // namespace
