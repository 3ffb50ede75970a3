/*
 * Checks that a sliced image sent to the renderer as one quad gives exactly the pixels of its nine
 * pieces sent apart, and the same for its shadow. Whole() builds the image's own quads and stores
 * its drawn rectangle; Pieces() cuts that stored rectangle, so it has to run after Whole() for the
 * same case. Drawn() renders either list off-screen, saves the frame as a PNG and reads the pixels
 * back for comparison.
 */
#include "Platform/Sdl/SdlRenderer.h"
#include "Support/TempDirectory.h"
#include "Support/UiTestFixture.h"

#include "Engine/Render/QuadClip.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/NineSlice.h"
#include "Engine/UI/Shadow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

using namespace Engine;
using Platform::Sdl::SdlRenderer;

namespace {

constexpr int Size = 160;
constexpr int TextureSize = 12;

// Every texel of its own colour, the outer ring translucent and one corner clear, so a band sampling the
// wrong texel, or blending the wrong way, shows.
std::shared_ptr<const Texture> PatternTexture()
{
    std::vector<std::uint8_t> rgba;
    for (int y = 0; y < TextureSize; ++y) {
        for (int x = 0; x < TextureSize; ++x) {
            const bool ring = x == 0 || y == 0 || x == TextureSize - 1 || y == TextureSize - 1;
            const bool clear = x < 2 && y < 2;
            // The largest coordinate is 11, so 11 * 21 = 231 still fits a byte and no two columns
            // or rows share a value. The clear corner is 2 x 2 texels and wins over the ring: (0,
            // 0) has alpha 0, (5, 0) has 140 and (5, 5) has 255.
            rgba.insert(rgba.end(), {static_cast<std::uint8_t>(x * 21), static_cast<std::uint8_t>(y * 21), static_cast<std::uint8_t>((x * y) % 256),
                                     static_cast<std::uint8_t>(clear ? 0 : ring ? 140 : 255)});
        }
    }
    return std::make_shared<const Texture>(TextureSize, TextureSize, std::move(rgba));
}

struct Case {
    const char* name;
    Vector2 size;
    Affine2D placement;
    // Without a value the quads are drawn uncut.
    std::optional<Rect> clip;
    Color color;
};

// One sliced image drawn off-screen as the walk makes it, against the nine pieces of a cut drawn apart.
class SlicedQuadTest : public EngineTest::UiTestFixture {
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        // SDL picks its video driver when video starts, so this must be set before a renderer is
        // opened.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        sprite = Sprite::CreateSliced(PatternTexture(), {3, 4, 5, 3}, "pattern");
    }

    std::vector<Quad> Whole(const Case& c)
    {
        auto image = MakeImage("Panel", MakeCanvas()->GetTransform(), c.size);
        image->sprite = sprite;
        image->type = ImageType::Sliced;
        image->color = c.color;
        std::vector<Quad> quads;
        image->BuildQuads(c.placement, 1.0f, quads);
        // Kept for Pieces(), so that both ways of drawing start from the same rectangle.
        drawn = image->DrawnRect();
        return quads;
    }

    std::vector<Quad> Pieces(const Case& c) const
    {
        std::vector<Quad> quads;
        for (const NineSlice::Piece& piece : NineSlice::Cut(drawn, *sprite)) {
            // A piece without area covers no pixel, so it gets no quad.
            if (piece.IsEmpty()) {
                continue;
            }
            const Rect& r = piece.local;
            Quad quad;
            // Each corner goes through the placement on its own, so a turned piece stays turned
            // and does not become its bounding box. The order is lower left, upper left, upper
            // right, lower right.
            quad.corners = {c.placement.Apply({r.XMin(), r.YMin()}), c.placement.Apply({r.XMin(), r.YMax()}),
                            c.placement.Apply({r.XMax(), r.YMax()}), c.placement.Apply({r.XMax(), r.YMin()})};
            quad.color = c.color;
            quad.texture = sprite->GetTexture();
            quad.uv = piece.uv;
            quads.push_back(quad);
        }
        return quads;
    }

    // The quads are taken by value because clipping changes them in place, and callers may still
    // need theirs.
    static std::vector<std::uint8_t> Drawn(std::vector<Quad> quads, const std::optional<Rect>& clip)
    {
        auto renderer = SdlRenderer::OpenOffscreen(Size, Size);
        EXPECT_TRUE(renderer);
        // ASSERT macros return without a value and cannot be used in this function, so the failure
        // is recorded above and an empty picture handed back.
        if (!renderer) {
            return {};
        }
        renderer->BeginFrame(Color(0.2f, 0.3f, 0.4f));
        for (Quad& quad : quads) {
            // A quad that lies wholly outside the clip is not drawn at all.
            if (!clip || QuadClip::ClipTo(quad, *clip)) {
                renderer->Draw(quad);
            }
        }
        renderer->EndFrame();
        // Has to outlive the loading below, as the picture is read from this folder.
        const EngineTest::TempDirectory folder;
        const auto path = folder.Path() / "frame.png";
        EXPECT_TRUE(renderer->SaveScreenshot(path.string()));
        const auto picture = Texture::LoadPng(path.string());
        return picture ? picture->Pixels() : std::vector<std::uint8_t>{};
    }

    std::shared_ptr<const Sprite> sprite;
    Rect drawn;
};

TEST_F(SlicedQuadTest, ASlicedQuadDrawnWholeEqualsItsNinePiecesDrawnApart)
{
    const Color white = Color::White();
    // The scaled case covers 41 * 1.5 = 61.5 by 33 * 1.25 = 41.25 pixels, so its edges fall
    // between pixels, where rounding differences would show. The case clipped away whole must
    // leave the bare backdrop both ways.
    const Case cases[] = {
        {"stretched", {120, 70}, Affine2D::Placement({80, 80}, 0, {1, 1}), std::nullopt, white},
        {"scaled onto half pixels", {41, 33}, Affine2D::Placement({70.5f, 60.25f}, 0, {1.5f, 1.25f}), std::nullopt, white},
        {"smaller than its borders", {6, 5}, Affine2D::Placement({20.5f, 20.5f}, 0, {3, 3}), std::nullopt, white},
        {"tinted and translucent", {90, 50}, Affine2D::Placement({80, 80}, 0, {1, 1}), std::nullopt, Color(0.9f, 0.5f, 0.7f, 0.6f)},
        {"clipped across a corner band", {120, 70}, Affine2D::Placement({80, 80}, 0, {1, 1}), Rect(21.5f, 40, 100, 72.3f), white},
        {"clipped inside the middle band", {120, 70}, Affine2D::Placement({80, 80}, 0, {1, 1}), Rect(40, 60, 30.5f, 20), white},
        {"clipped away whole", {120, 70}, Affine2D::Placement({80, 80}, 0, {1, 1}), Rect(150, 0, 10, 10), white},
        {"turned", {80, 40}, Affine2D::Placement({80, 80}, 30, {1, 1}), std::nullopt, white},
        {"turned and clipped", {80, 40}, Affine2D::Placement({80, 80}, 30, {1, 1}), Rect(60, 50, 50, 60), white},
    };
    for (const Case& c : cases) {
        const std::vector<Quad> whole = Whole(c);
        const bool upright = c.placement.b == 0.0f;
        // Angle 0 must give one quad that carries its slice, and the 30 degree cases nine quads
        // without one. Otherwise the comparison below could set pieces against pieces and prove
        // nothing.
        ASSERT_EQ(whole.size(), upright ? 1u : 9u) << c.name << ": upright it is one quad, turned its pieces";
        EXPECT_EQ(whole.front().slice.has_value(), upright) << c.name;
        const std::vector<std::uint8_t> fromWhole = Drawn(whole, c.clip);
        // Two failed drawings would both be empty and so compare equal; this stops the test before
        // that.
        ASSERT_FALSE(fromWhole.empty()) << c.name;
        EXPECT_TRUE(fromWhole == Drawn(Pieces(c), c.clip)) << c.name << ": the pixels differ";
    }
}

TEST_F(SlicedQuadTest, AShadowOfASlicedImageIsItsPiecesShadowed)
{
    const Case c{"shadow", {120, 70}, Affine2D::Placement({80, 80}, 0, {1, 1}), std::nullopt, Color::White()};
    const std::vector<Quad> whole = Whole(c);
    ASSERT_EQ(whole.size(), 1u);
    // The shadow sits on an object of its own and is handed the quads directly, so both lists pass
    // through the same effect with the same settings.
    auto shadow = MakeCanvas("Shadowed")->GetGameObject()->AddComponent<Shadow>();
    shadow->effectDistance = {7.5f, -5.0f};
    shadow->effectColor = Color(0.1f, 0.2f, 0.3f, 0.7f);
    std::vector<Quad> wholeShadow;
    std::vector<Quad> piecesShadow;
    shadow->AddQuadsBehind(whole, c.placement, 1.0f, 1.0f, wholeShadow);
    shadow->AddQuadsBehind(Pieces(c), c.placement, 1.0f, 1.0f, piecesShadow);
    // Cut where the shadow's own bands lie, not the image's.
    const Rect clip(31, 0, 100, 160);
    // The clip is as tall as the frame, so its upright edges at x = 31 and x = 131 do the cutting.
    EXPECT_TRUE(Drawn(wholeShadow, clip) == Drawn(piecesShadow, clip));
}

} // namespace
