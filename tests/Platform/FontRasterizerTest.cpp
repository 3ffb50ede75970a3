/*
 * Opens a system font through the SDL rasterizer and checks the faces it gives: two sizes of one
 * file measure apart, one face still draws after the other is gone, and a path that holds no font
 * gives a null face and a filled error text. The first test needs the DejaVu file installed.
 */
#include "Platform/Sdl/SdlFontRasterizer.h"

#include "Engine/Render/FontFace.h"
#include "Support/TempDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using Platform::Sdl::SdlFontRasterizer;

namespace {

const std::string DejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

TEST(FontRasterizerTest, SizesOpenedFromOneFileEachMeasureAtTheirOwnSize)
{
    std::unique_ptr<SdlFontRasterizer> rasterizer = SdlFontRasterizer::Start();
    ASSERT_TRUE(rasterizer);
    std::string error;
    std::unique_ptr<Engine::FontFace> small = rasterizer->Open(DejaVu, 12, error);
    std::unique_ptr<Engine::FontFace> large = rasterizer->Open(DejaVu, 48, error);
    ASSERT_TRUE(small && large) << error;
    // 48 is four times 12, so the text should be about four times as wide; asking for more than
    // three leaves room for rounding.
    EXPECT_GT(large->TextWidth("Kelvaro"), 3 * small->TextWidth("Kelvaro"));
    small.reset();
    EXPECT_TRUE(large->RenderWhite("Kelvaro")) << "a face keeps the file's bytes it reads from";
}

TEST(FontRasterizerTest, AFileThatIsMissingOrNoFontIsRefusedWithTheReason)
{
    const EngineTest::TempDirectory folder;
    std::ofstream(folder.Path() / "Text.ttf") << "not a font";
    std::unique_ptr<SdlFontRasterizer> rasterizer = SdlFontRasterizer::Start();
    ASSERT_TRUE(rasterizer);
    for (const std::filesystem::path& file : {folder.Path() / "Missing.ttf", folder.Path() / "Text.ttf"}) {
        SCOPED_TRACE(file.filename().string());
        std::string error;
        EXPECT_FALSE(rasterizer->Open(file.string(), 12, error));
        EXPECT_FALSE(error.empty());
    }
}

} // namespace
