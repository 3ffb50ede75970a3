/*
 * Checks how a bordered sprite is cut into nine pieces, and how the result reaches the drawn quad.
 * The first tests call the cutting directly and compare rectangles in target units and texture
 * parts in 0 to 1 coordinates, both row by row from the bottom. The last one goes the whole way:
 * it builds a canvas with an image, draws a frame into a renderer that only records quads, and
 * reads the slice bands from the recorded quad.
 */
#include "Support/UiTestFixture.h"

#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/UI/NineSlice.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

using namespace Engine;

namespace {

// Four bytes of 255 per pixel give plain opaque white. The tests look at geometry only, so nothing
// but the size of the texture matters.
std::shared_ptr<const Texture> BlankTexture(int width, int height)
{
    return std::make_shared<const Texture>(width, height,
                                           std::vector<std::uint8_t>(static_cast<std::size_t>(width * height * 4), 255));
}

// Each piece's rectangle and texture part, row by row from the bottom.
struct Expected {
    std::array<Rect, 9> local;
    std::array<Rect, 9> uv;
};

// Checks without stopping at the first mismatch, so one run shows which pieces and which sides are
// off. The text in what tells the calls of one test apart.
void ExpectPieces(const std::array<NineSlice::Piece, 9>& pieces, const Expected& expected, const char* what)
{
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Rect& local = pieces[i].local;
        const Rect& uv = pieces[i].uv;
        EXPECT_FLOAT_EQ(local.x, expected.local[i].x) << what << " piece " << i;
        EXPECT_FLOAT_EQ(local.y, expected.local[i].y) << what << " piece " << i;
        EXPECT_FLOAT_EQ(local.width, expected.local[i].width) << what << " piece " << i;
        EXPECT_FLOAT_EQ(local.height, expected.local[i].height) << what << " piece " << i;
        EXPECT_FLOAT_EQ(uv.x, expected.uv[i].x) << what << " piece " << i;
        EXPECT_FLOAT_EQ(uv.y, expected.uv[i].y) << what << " piece " << i;
        EXPECT_FLOAT_EQ(uv.width, expected.uv[i].width) << what << " piece " << i;
        EXPECT_FLOAT_EQ(uv.height, expected.uv[i].height) << what << " piece " << i;
    }
}

TEST(NineSliceTest, CornersKeepTheirSizeEdgesStretchAndTightRectanglesShrinkTheBorders)
{
    // A 10 x 20 texture with borders of 2 (left), 4 (bottom), 3 (right) and 5 (top) pixels.
    const Sprite sprite(BlankTexture(10, 20), {0, 0, 10, 20}, {0.5f, 0.5f}, "sliced", {2, 4, 3, 5});
    // The borders divided by the texture size: 2/10 = 0.2 left and 3/10 = 0.3 right leave 0.5 for
    // the middle; 4/20 = 0.2 below and 5/20 = 0.25 above leave 0.55. Both cuts below expect these
    // same parts, since the target's size does not change what is sampled.
    const std::array<Rect, 9> uv{{{0.0f, 0.0f, 0.2f, 0.2f}, {0.2f, 0.0f, 0.5f, 0.2f}, {0.7f, 0.0f, 0.3f, 0.2f},
                                  {0.0f, 0.2f, 0.2f, 0.55f}, {0.2f, 0.2f, 0.5f, 0.55f}, {0.7f, 0.2f, 0.3f, 0.55f},
                                  {0.0f, 0.75f, 0.2f, 0.25f}, {0.2f, 0.75f, 0.5f, 0.25f}, {0.7f, 0.75f, 0.3f, 0.25f}}};

    // The middle takes what the borders leave: 50 - 2 - 3 = 45 wide and 40 - 4 - 5 = 31 high. The
    // right column therefore starts at 100 + 2 + 45 = 147 and the top row at 200 + 4 + 31 = 235.
    ExpectPieces(NineSlice::Cut({100, 200, 50, 40}, sprite),
                 {{{{100, 200, 2, 4}, {102, 200, 45, 4}, {147, 200, 3, 4},
                    {100, 204, 2, 31}, {102, 204, 45, 31}, {147, 204, 3, 31},
                    {100, 235, 2, 5}, {102, 235, 45, 5}, {147, 235, 3, 5}}},
                  uv},
                 "larger than the borders");
    // 5 units wide for borders of 5 together: the middle column closes; 4.5 high for 9: both borders halve.
    ExpectPieces(NineSlice::Cut({0, 0, 5, 4.5f}, sprite),
                 {{{{0, 0, 2, 2}, {2, 0, 0, 2}, {2, 0, 3, 2},
                    {0, 2, 2, 0}, {2, 2, 0, 0}, {2, 2, 3, 0},
                    {0, 2, 2, 2.5f}, {2, 2, 0, 2.5f}, {2, 2, 3, 2.5f}}},
                  uv},
                 "no larger than the borders");
}

TEST(NineSliceTest, APartOfATextureSlicesWithinThatPart)
{
    // The right half of a 20 x 10 texture, with a border of 2 all round.
    const Sprite sprite(BlankTexture(20, 10), {10, 0, 10, 10}, {0.5f, 0.5f}, "half", {2, 2, 2, 2});
    // Texture parts are measured against the whole texture, not the sprite's part: the sprite
    // starts at 10/20 = 0.5, a border is 2/20 = 0.1 and the middle is (10 - 4)/20 = 0.3. The right
    // column then starts at 0.5 + 0.1 + 0.3 = 0.9.
    const std::array<NineSlice::Piece, 9> pieces = NineSlice::Cut({0, 0, 30, 30}, sprite);
    EXPECT_FLOAT_EQ(pieces[0].uv.x, 0.5f);
    EXPECT_FLOAT_EQ(pieces[0].uv.width, 0.1f);
    EXPECT_FLOAT_EQ(pieces[4].uv.x, 0.6f);
    EXPECT_FLOAT_EQ(pieces[4].uv.width, 0.3f);
    EXPECT_FLOAT_EQ(pieces[8].uv.x, 0.9f);
    EXPECT_FLOAT_EQ(pieces[8].uv.YMax(), 1.0f);
}

class SlicedImageTest : public EngineTest::UiTestFixture {};

TEST_F(SlicedImageTest, OnlyASlicedImageOfABorderedSpriteCarriesItsBandsOverItsWholeRectangle)
{
    const auto bordered = Sprite::CreateSliced(BlankTexture(9, 9), {4, 4, 4, 4}, "bordered");
    const auto plain = Sprite::Create(BlankTexture(9, 9), "plain");
    struct Case {
        const char* name;
        std::shared_ptr<const Sprite> sprite;
        ImageType type;
        bool sliced;
    };
    const Case cases[] = {{"sliced", bordered, ImageType::Sliced, true},
                          {"simple with a border", bordered, ImageType::Simple, false},
                          {"sliced without a border", plain, ImageType::Sliced, false}};
    for (const Case& c : cases) {
        auto canvas = MakeCanvas();
        auto image = MakeImage("Panel", canvas->GetTransform(), {300, 100});
        image->sprite = c.sprite;
        image->type = c.type;
        // Set in all cases, so the sliced one shows that the setting has no effect there: the 9 x
        // 9 sprite is square, yet the quad must stay 300 x 100.
        image->preserveAspect = true;
        NullRenderer renderer(1080, 1920);
        UiDrawer::DrawFrame(renderer);
        const std::vector<Quad>& quads = renderer.LastFrame();
        ASSERT_EQ(quads.size(), 1u) << c.name;
        const Quad& quad = quads.front();
        ASSERT_EQ(quad.slice.has_value(), c.sliced) << c.name;
        if (c.sliced) {
            // The stops are positions in the same space as the quad's corners: the first lies on
            // the left edge, the last on the far one. With borders of 4 the middle band is 300 - 4
            // - 4 = 292 wide and samples 9 - 4 - 4 = 1 texel of 9.
            const QuadSlice::Axis& x = quad.slice->x;
            EXPECT_FLOAT_EQ(quad.corners[2].x - quad.corners[0].x, 300.0f) << "a sliced image ignores the sprite's aspect";
            EXPECT_FLOAT_EQ(quad.corners[1].y - quad.corners[0].y, 100.0f);
            EXPECT_FLOAT_EQ(x.stops[0], quad.corners[0].x);
            EXPECT_FLOAT_EQ(x.stops[1] - x.stops[0], 4.0f) << "the corner at its pixel size";
            EXPECT_FLOAT_EQ(x.stops[2] - x.stops[1], 292.0f) << "the middle stretched";
            EXPECT_FLOAT_EQ(quad.slice->y.stops[3], quad.corners[1].y);
            EXPECT_FLOAT_EQ(x.uvLength[1], 1.0f / 9.0f) << "the middle samples the sprite's middle texel";
            EXPECT_EQ(quad.texture, bordered->GetTexture());
        }
        // The frame is drawn from whatever canvases exist, so this one has to go before the next
        // case, which again expects exactly one quad.
        Object::DestroyImmediate(canvas->GetGameObject());
    }
}

} // namespace
