/*
 * Writes tiny pictures with SDL and reads them back through SdlPngFile, to check what is known at
 * once and what waits for the first pixel. A PNG gives its size from the header and is decoded on
 * the first PixelAt, so damage past the header shows only then, as a logged error and clear
 * pixels. A file refused outright gives no texture and logs its error during Read.
 */
#include "Support/EngineTestFixture.h"

#include "Platform/Sdl/SdlPngFile.h"
#include "Support/TempDirectory.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using namespace Engine;
using Platform::Sdl::SdlPngFile;

namespace {

class PngFileTest : public EngineTest::EngineTestFixture {
protected:
    // A 2 x 1 picture, opaque red then half-clear blue, in the format the writer gives.
    std::filesystem::path Write(const std::string& name, bool png)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
        const Uint8 bytes[8] = {255, 0, 0, 255, 0, 0, 255, 128};
        // One row only, so row padding in the surface cannot shift the bytes.
        std::copy(std::begin(bytes), std::end(bytes), static_cast<Uint8*>(surface->pixels));
        const std::filesystem::path file = folder.Path() / name;
        EXPECT_EQ(png ? IMG_SavePNG(surface, file.c_str()) : SDL_SaveBMP(surface, file.c_str()), 0);
        SDL_FreeSurface(surface);
        return file;
    }

    EngineTest::TempDirectory folder;
};

TEST_F(PngFileTest, PngAndOtherPicturesReadTheSame)
{
    for (const bool png : {true, false}) {
        SCOPED_TRACE(png ? "PNG, decoded when first read" : "BMP, decoded at once");
        const auto texture = SdlPngFile::Read(Write(png ? "Pic.png" : "Pic.bmp", png).string());
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->Width(), 2);
        EXPECT_EQ(texture->Height(), 1);
        EXPECT_EQ(texture->PixelAt(0, 0), Color(1, 0, 0, 1));
        EXPECT_NEAR(texture->PixelAt(1, 0).a, 128.0f / 255.0f, 1e-6f);
    }
}

TEST_F(PngFileTest, APngThatIsCutAfterItsHeaderKeepsItsSizeAndDrawsClear)
{
    const std::filesystem::path file = Write("Cut.png", true);
    // The PNG signature and header chunk take 33 bytes, so a file of 40 keeps the size and loses
    // the picture data.
    std::filesystem::resize_file(file, 40);

    const auto texture = SdlPngFile::Read(file.string());
    ASSERT_TRUE(texture) << "the header alone gives the size";
    EXPECT_EQ(texture->Width(), 2);
    EXPECT_FALSE(RecordedLog().Contains(LogLevel::Error, "Cut.png")) << "nothing is decoded before it is needed";

    // This first pixel read starts the decode, so the check that nothing was logged has to stand
    // before it.
    EXPECT_EQ(texture->PixelAt(0, 0), Color::Clear());
    EXPECT_TRUE(RecordedLog().Contains(LogLevel::Error, "cannot load " + file.string()));
}

TEST_F(PngFileTest, WhatIsNoPictureIsRefusedAtOnce)
{
    std::ofstream(folder.Path() / "Text.png") << "not a picture";
    const std::vector<std::uint8_t> huge = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                            0x7f, 0xff, 0xff, 0xff, 0, 0, 0, 1};
    std::ofstream(folder.Path() / "Huge.png", std::ios::binary).write(reinterpret_cast<const char*>(huge.data()), std::ssize(huge));

    for (const char* name : {"Missing.png", "Text.png", "Huge.png"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(SdlPngFile::Read((folder.Path() / name).string()));
        // Each file has its own name, so the log entry of one cannot satisfy the check for
        // another.
        EXPECT_TRUE(RecordedLog().Contains(LogLevel::Error, name));
    }
}

} // namespace
