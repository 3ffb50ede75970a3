/*
 * Checks the conversion of a texture part into a scaled, tinted image whose rows are packed pixels
 * plus runs of clear, opaque and translucent pixels. Small pictures are built from RGBA bytes,
 * turned into a SpanImage and read back through Row, the span pointers and OpaqueCore. Source rows
 * count from the top, while the uv rectangle that selects the part counts from the bottom.
 */
#include "Engine/Render/SpanImage.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Engine;

namespace {

using Kind = SpanImage::SpanKind;

// Rows from the top, RGBA bytes.
std::shared_ptr<const Texture> Picture(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    return std::make_shared<const Texture>(width, height, rgba);
}

// Walks the half-open range from SpansBegin to SpansEnd and keeps kind and length, so a whole row
// can be compared in one step.
std::vector<std::pair<Kind, int>> SpansOf(const SpanImage& image, int y)
{
    std::vector<std::pair<Kind, int>> spans;
    for (const SpanImage::Span* span = image.SpansBegin(y); span != image.SpansEnd(y); ++span) {
        spans.emplace_back(span->kind, span->length);
    }
    return spans;
}

TEST(SpanImageTest, RowsSplitIntoClearOpaqueAndTranslucentSpans)
{
    // The alphas are 0, 255, 255, 128, 0: only neighbours of the same kind join, so the two clear
    // pixels at the ends stay separate spans.
    const auto texture = Picture(5, 1, {0, 0, 0, 0, 9, 9, 9, 255, 9, 9, 9, 255, 9, 9, 9, 128, 0, 0, 0, 0});
    const SpanImage image(*texture, Rect(0, 0, 1, 1), 5, 1, {});
    const std::vector<std::pair<Kind, int>> expected = {{Kind::Clear, 1}, {Kind::Opaque, 2}, {Kind::Translucent, 1}, {Kind::Clear, 1}};
    EXPECT_EQ(SpansOf(image, 0), expected);
}

TEST(SpanImageTest, ScalesByNearestPixelTintsAndPacksAlphaRedGreenBlue)
{
    // Top row red, bottom row blue.
    const auto texture = Picture(1, 2, {255, 0, 0, 255, 0, 0, 200, 255});
    // Four rows from two: rows 0 and 1 take the red source row, rows 2 and 3 the blue one. The
    // blue byte becomes 200 * 128 / 255 = 100 in whole numbers, which is 0x64.
    const SpanImage image(*texture, Rect(0, 0, 1, 1), 3, 4, {255, 255, 128});
    EXPECT_EQ(image.Row(0)[2], 0xffff0000u);
    EXPECT_EQ(image.Row(1)[0], 0xffff0000u);
    EXPECT_EQ(image.Row(3)[1], 0xff000064u) << "200 * 128 / 255 of blue";
}

TEST(SpanImageTest, TheUvPartPicksTheLowerRowOfTheSource)
{
    const auto texture = Picture(1, 2, {255, 0, 0, 255, 0, 0, 255, 255});
    // The uv height of 0.5 starting at 0 covers the bottom half, which is the second source row,
    // blue. The empty tint leaves the colours as they are.
    const SpanImage image(*texture, Rect(0, 0, 1, 0.5f), 2, 2, {});
    EXPECT_EQ(image.Row(0)[0], 0xff0000ffu);
    EXPECT_EQ(image.Row(1)[1], 0xff0000ffu);
}

TEST(SpanImageTest, TheOpaqueCoreIsTheLargestRectangleAWalkFromTheMiddleRowMeets)
{
    // 6 x 5: a clear corner pixel in each corner row, a translucent edge at the right of the middle rows.
    const std::uint8_t C = 0, O = 255, T = 128;
    const std::uint8_t alphas[5][6] = {{C, O, O, O, O, C}, {O, O, O, O, O, T}, {O, O, O, O, O, T}, {O, O, O, O, O, T}, {C, O, O, O, O, C}};
    std::vector<std::uint8_t> rgba;
    for (const auto& row : alphas) {
        for (std::uint8_t alpha : row) {
            rgba.insert(rgba.end(), {9, 9, 9, alpha});
        }
    }
    const auto texture = Picture(6, 5, rgba);
    // From the middle row, columns 0 to 4 are opaque over rows 1 to 3, an area of 15. Taking in
    // the corner rows narrows this to columns 1 to 4 but adds two rows, an area of 20, so the
    // wider start must not win.
    EXPECT_EQ(SpanImage(*texture, Rect(0, 0, 1, 1), 6, 5, {}).OpaqueCore(), (PixelRect{1, 0, 4, 5})) << "four columns of all five rows beat five of three";
    EXPECT_EQ(SpanImage(*Picture(1, 1, {9, 9, 9, T}), Rect(0, 0, 1, 1), 4, 4, {}).OpaqueCore(), PixelRect{}) << "no opaque middle";
}

TEST(SpanImageTest, WideRowsTintEveryPixelAndSplitRunsAcrossBlocksOfFour)
{
    // 11 x 2, so rows hold whole blocks of four pixels and a tail; runs of each kind start and end inside blocks.
    const std::uint8_t alphas[11] = {0, 0, 0, 255, 255, 255, 255, 255, 255, 7, 200};
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 11; ++x) {
            const std::uint8_t alpha = y == 0 ? alphas[x] : alphas[10 - x];
            // Red and green change with each column and blue with the row, so a pixel taken from
            // the wrong place shows up. The values stay within a byte: at x = 10 red is 231 and
            // green 65.
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(23 * x + 1), static_cast<std::uint8_t>(255 - 19 * x), static_cast<std::uint8_t>(97 + 13 * y), alpha});
        }
    }
    const auto texture = Picture(11, 2, rgba);
    const SpanImage::Tint tint{201, 255, 3};
    // Drawn twice as tall: rows 0 and 1 sample the top source row, rows 2 and 3 the bottom one.
    const SpanImage image(*texture, Rect(0, 0, 1, 1), 11, 4, tint);
    for (int y = 0; y < 4; ++y) {
        std::vector<std::pair<Kind, int>> expectedSpans;
        for (int x = 0; x < 11; ++x) {
            const std::uint8_t* in = &rgba[static_cast<std::size_t>((y / 2) * 11 + x) * 4];
            // Works out the packed value one pixel at a time as a reference. Alpha is not tinted,
            // and the divisions cut off: red 231 with tint 201 gives 182.
            const std::uint32_t expected = static_cast<std::uint32_t>(in[3]) << 24 | static_cast<std::uint32_t>(in[0] * tint.r / 255) << 16 |
                                           static_cast<std::uint32_t>(in[1] * tint.g / 255) << 8 | static_cast<std::uint32_t>(in[2] * tint.b / 255);
            EXPECT_EQ(image.Row(y)[x], expected) << "pixel " << x << ", " << y;
            const Kind kind = in[3] == 0 ? Kind::Clear : in[3] == 255 ? Kind::Opaque : Kind::Translucent;
            // A new run begins only where the kind changes, so the expected spans are as long as
            // possible and a run split at a block edge would fail the comparison.
            if (expectedSpans.empty() || expectedSpans.back().first != kind) {
                expectedSpans.emplace_back(kind, 0);
            }
            ++expectedSpans.back().second;
        }
        EXPECT_EQ(SpansOf(image, y), expectedSpans) << "row " << y;
    }
}

} // namespace
