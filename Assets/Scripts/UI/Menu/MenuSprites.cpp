/*
 * Paints the menu's sprites from simple shapes and text. A public getter asks Baked for a picture
 * by name; if it has to be painted, one of the Paint functions fills a Painting, which becomes a
 * texture and then a sprite. The shapes in a picture are layered in call order, so the rim comes
 * first, then the face, the gloss and the text. Getters keep their sprites in static storage, so
 * later calls return the same one. The name is what tells pictures apart, so two different
 * pictures must not share one.
 */
#include "UI/Menu/MenuSprites.h"

#include "Engine/Base/Color.h"
#include "Engine/Render/Font.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/Texture.h"
#include "UI/BakedArt.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Kelvaro::UI {

namespace {

// A picture built up from soft-edged shapes painted over one another, y up.
class Painting {
public:
    // Pixels start fully transparent, so whatever no shape covers stays clear. They are stored row
    // by row, with row 0 at the bottom.
    Painting(int width, int height) : _width(width), _height(height), _pixels(static_cast<std::size_t>(width * height), Engine::Color(1.0f, 1.0f, 1.0f, 0.0f)) {}

    // A rounded rectangle given by its lower-left corner and size.
    void FillRounded(float left, float bottom, float width, float height, float radius, Engine::Color color)
    {
        // Gives the signed distance to the outline: negative inside, zero on the edge, positive
        // outside. For a 150 by 76 shape at the origin with radius 38, the centre has qx = -37 and
        // qy = 0, which gives -38; the point (150, 38) has qx = 38 and qy = 0, which gives 0.
        Paint(color, [=](float x, float y) {
            const float qx = std::abs(x - (left + width * 0.5f)) - (width * 0.5f - radius);
            const float qy = std::abs(y - (bottom + height * 0.5f)) - (height * 0.5f - radius);
            return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
        });
    }

    void FillCircle(float cx, float cy, float radius, Engine::Color color)
    {
        Paint(color, [=](float x, float y) { return std::hypot(x - cx, y - cy) - radius; });
    }

    // A square standing on one corner, `radius` from its centre to each corner.
    void FillDiamond(float cx, float cy, float radius, Engine::Color color)
    {
        // The factor is 1/√2, which turns the difference in |x| + |y| into the distance straight
        // across a slanted edge. A step of (1, 1) outwards adds 2 to the sum, and 2 * 0.7071 =
        // 1.414 is the length of that step. Without it the soft edge would be narrower than on the
        // other shapes.
        Paint(color, [=](float x, float y) { return (std::abs(x - cx) + std::abs(y - cy) - radius) * 0.7071f; });
    }

    // Bold text of the UI font, centred on the point, in one colour.
    void Write(std::string_view text, int pixelSize, float cx, float cy, Engine::Color color)
    {
        const std::shared_ptr<const Engine::Font>& font = Engine::Font::Default();
        const std::vector<Engine::GlyphRun> runs = Engine::FontLibrary::Shape(*font, true, pixelSize, text);
        // Begins half the text's width to the left of the point and half a line above it, because
        // Stamp takes the upper-left corner and y points up.
        float x = cx - Engine::FontLibrary::MeasureWidth(*font, true, pixelSize, text) * 0.5f;
        const float top = cy + Engine::FontLibrary::LineHeight(*font, true, pixelSize) * 0.5f;
        for (const Engine::GlyphRun& run : runs) {
            if (const std::shared_ptr<const Engine::Texture> glyphs = Engine::FontLibrary::RenderRun(run)) {
                Stamp(*glyphs, x, top, color);
            }
            // Moves on even when a run gave no texture, so the runs after it keep their places.
            x += run.width;
        }
    }

    std::shared_ptr<const Engine::Texture> ToTexture() const { return Engine::Texture::FromColors(_width, _height, _pixels); }

private:
    // Blends the texture's coverage, in the colour, with its upper-left corner at (left, top).
    void Stamp(const Engine::Texture& glyphs, float left, float top, Engine::Color color)
    {
        // Rounded to whole pixels, so each glyph pixel lands on exactly one pixel of the picture.
        const int x0 = static_cast<int>(std::lround(left));
        const int y0 = static_cast<int>(std::lround(top));
        for (int row = 0; row < glyphs.Height(); ++row) {
            for (int column = 0; column < glyphs.Width(); ++column) {
                const float ink = glyphs.PixelAt(column, row).a * color.a;
                const int x = x0 + column;
                // Texture rows are taken from the top down while the picture's y goes up. With y0
                // = 50, row 0 lands in pixel row 49, the one just below that edge.
                const int y = y0 - 1 - row;
                // Text that reaches past the picture is cut off here. Skipping zero ink also keeps
                // Blend from dividing by zero on a clear pixel.
                if (ink > 0.0f && x >= 0 && y >= 0 && x < _width && y < _height) {
                    Blend(_pixels[static_cast<std::size_t>(y * _width + x)], color, ink);
                }
            }
        }
    }

    // Lays a colour over a pixel whose colour isn't premultiplied by alpha. The coverage must be
    // above zero and already include the colour's own alpha, which isn't read here. On a clear
    // pixel, coverage 0.5 stores the new colour unchanged with alpha 0.5, so the white of the
    // empty picture doesn't show through. Black at 0.25 over opaque white gives 0.75 grey with
    // alpha 1.
    static void Blend(Engine::Color& pixel, Engine::Color color, float coverage)
    {
        const float alpha = coverage + pixel.a * (1.0f - coverage);
        const auto mix = [&](float over, float under) { return (over * coverage + under * pixel.a * (1.0f - coverage)) / alpha; };
        pixel = Engine::Color(mix(color.r, pixel.r), mix(color.g, pixel.g), mix(color.b, pixel.b), alpha);
    }

    // Blends the colour over every pixel by how much of it lies inside the shape (distance < 0).
    template <typename Distance>
    void Paint(Engine::Color color, Distance distance)
    {
        for (int y = 0; y < _height; ++y) {
            for (int x = 0; x < _width; ++x) {
                // The distance is measured at the pixel's centre and becomes a ramp one pixel
                // wide: -0.5 or less is fully covered, 0 is half covered, 0.5 or more is
                // untouched. This needs distances in pixels, which is why the shapes scale theirs.
                const float coverage = std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * color.a;
                if (coverage <= 0.0f) {
                    continue;
                }
                Blend(_pixels[static_cast<std::size_t>(y * _width + x)], color, coverage);
            }
        }
    }

    int _width;
    int _height;
    std::vector<Engine::Color> _pixels;
};

// The picture the build stored under "Menu" and the name, or painted now.
template <typename Paint>
std::shared_ptr<const Engine::Sprite> Baked(const std::string& name, Paint paint)
{
    // The picture is looked up with the prefix, "Coin" as "MenuCoin", while the sprite gets the
    // bare name. The lambda holds paint by reference, so it may be used only during this call.
    return Engine::Sprite::Create(BakedArt::Get("Menu" + name, [&] { return paint().ToTexture(); }), name);
}

Painting PaintToggle(bool on)
{
    constexpr float W = MenuSprites::ToggleWidth;
    constexpr float H = MenuSprites::ToggleHeight;
    constexpr float Inset = 7.0f;
    const Engine::Color track = on ? Engine::Color(0.30f, 0.85f, 0.40f, 1.0f) : Engine::Color(0.32f, 0.28f, 0.45f, 1.0f);
    Painting painting(static_cast<int>(W), static_cast<int>(H));
    painting.FillRounded(0.0f, 0.0f, W, H, H * 0.5f, track);
    painting.FillRounded(4.0f, H * 0.5f, W - 8.0f, H * 0.5f - 4.0f, H * 0.25f, Engine::Color(1.0f, 1.0f, 1.0f, 0.18f));
    // With H = 76 the knob's radius is 38 - 7 = 31, so its centre is at x = 150 - 7 - 31 = 112
    // when on and at 7 + 31 = 38 when off.
    const float knobRadius = H * 0.5f - Inset;
    const float knobX = on ? W - Inset - knobRadius : Inset + knobRadius;
    // The shadow is painted before the knob and 2 lower, so only a thin crescent shows beneath it.
    painting.FillCircle(knobX, H * 0.5f - 2.0f, knobRadius, Engine::Color(0.0f, 0.0f, 0.0f, 0.25f));
    painting.FillCircle(knobX, H * 0.5f, knobRadius, Engine::Color::White());
    return painting;
}

// The caption is a plain pointer that nothing here frees or copies; the faces in use give it
// string literals, which last as long as the program.
struct ShopFace {
    Engine::Color rim;
    Engine::Color face;
    Engine::Color ink;
    const char* caption;
};

ShopFace FaceOf(MenuSprites::ShopAction action)
{
    switch (action) {
    case MenuSprites::ShopAction::Buy:
        return {{0.16f, 0.55f, 0.22f, 1.0f}, {0.30f, 0.85f, 0.40f, 1.0f}, {0.05f, 0.20f, 0.06f, 1.0f}, "BUY"};
    case MenuSprites::ShopAction::Equip:
        return {{0.24f, 0.16f, 0.52f, 1.0f}, {0.45f, 0.36f, 0.90f, 1.0f}, Engine::Color::White(), "EQUIP"};
    // Leaves the switch for the return below, which also serves a value outside the enum, so there
    // is a result on every path.
    case MenuSprites::ShopAction::Equipped:
        break;
    }
    return {{1.0f, 0.80f, 0.30f, 1.0f}, {0.20f, 0.14f, 0.40f, 1.0f}, {1.0f, 0.84f, 0.30f, 1.0f}, "EQUIPPED"};
}

// A glossy pill of that size with its caption.
Painting PaintPill(const ShopFace& look, float W, float H)
{
    Painting painting(static_cast<int>(W), static_cast<int>(H));
    painting.FillRounded(0.0f, 0.0f, W, H, H * 0.5f, look.rim);
    // The face is inset by 4 at the sides and top but 6 at the bottom, which makes the rim look
    // thicker below. Its radius is half its own height, so the ends stay round: at H = 84 it is 74
    // high with radius 37.
    painting.FillRounded(4.0f, 6.0f, W - 8.0f, H - 10.0f, H * 0.5f - 5.0f, look.face);
    painting.FillRounded(14.0f, H * 0.5f, W - 28.0f, H * 0.5f - 10.0f, H * 0.2f, Engine::Color(1.0f, 1.0f, 1.0f, 0.2f));
    painting.Write(look.caption, 34, W * 0.5f, H * 0.5f + 2.0f, look.ink);
    return painting;
}

std::shared_ptr<const Engine::Sprite> ShopButtonSprite(MenuSprites::ShopAction action)
{
    const ShopFace look = FaceOf(action);
    // The caption is part of the name, as in "Pill_BUY", so faces with different captions are kept
    // apart.
    return Baked(std::string("Pill_") + look.caption,
                 [&] { return PaintPill(look, MenuSprites::ShopButtonWidth, MenuSprites::ShopButtonHeight); });
}

struct CoinLook {
    Engine::Color rim;
    Engine::Color face;
    Engine::Color ink;
    const char* symbol;
    int symbolSize;
};

// A round currency mark: a rim, a face and its symbol.
Painting PaintCoinMark(const CoinLook& look)
{
    constexpr float S = MenuSprites::IconSize;
    Painting painting(static_cast<int>(S), static_cast<int>(S));
    // Radius 27 in a picture 56 wide leaves a pixel free all round, so the soft edge isn't cut
    // off. The face has radius 23 and sits 1 higher, leaving a rim of 3 at the top and 5 at the
    // bottom.
    painting.FillCircle(S * 0.5f, S * 0.5f, S * 0.5f - 1.0f, look.rim);
    painting.FillCircle(S * 0.5f, S * 0.5f + 1.0f, S * 0.5f - 5.0f, look.face);
    painting.Write(look.symbol, look.symbolSize, S * 0.5f, S * 0.5f + 1.0f, look.ink);
    return painting;
}

Painting PaintGem()
{
    constexpr float S = MenuSprites::IconSize;
    Painting painting(static_cast<int>(S), static_cast<int>(S));
    painting.FillDiamond(S * 0.5f, S * 0.5f, S * 0.5f - 1.0f, Engine::Color(0.10f, 0.45f, 0.65f, 1.0f));
    painting.FillDiamond(S * 0.5f, S * 0.5f, S * 0.5f - 6.0f, Engine::Color(0.35f, 0.92f, 1.0f, 1.0f));
    // The highlight lies up and to the left, wholly within the face: its centre is 5.6 + 5.6 =
    // 11.2 away by |x| + |y|, and adding its radius of 7.84 gives about 19, less than the face's
    // 22.
    painting.FillDiamond(S * 0.4f, S * 0.6f, S * 0.14f, Engine::Color(1.0f, 1.0f, 1.0f, 0.7f));
    return painting;
}

// Factors below 1 darken. The alpha is set to 1 whatever the input had, so rims and text made from
// a card's colour are opaque.
Engine::Color Shade(Engine::Color color, float factor)
{
    return Engine::Color(color.r * factor, color.g * factor, color.b * factor, 1.0f);
}

Painting PaintGiftCard(int usd, Engine::Color color)
{
    constexpr float W = MenuSprites::GiftCardWidth;
    constexpr float H = MenuSprites::GiftCardHeight;
    constexpr Engine::Color Ribbon{0.86f, 0.18f, 0.28f, 1.0f};
    constexpr Engine::Color Knot{0.62f, 0.08f, 0.16f, 1.0f};
    const Engine::Color ink = Shade(color, 0.26f);
    Painting painting(static_cast<int>(W), static_cast<int>(H));
    painting.FillRounded(0.0f, 0.0f, W, H, 20.0f, Shade(color, 0.6f));
    painting.FillRounded(4.0f, 6.0f, W - 8.0f, H - 10.0f, 16.0f, color);
    painting.FillRounded(10.0f, H * 0.54f, W - 20.0f, H * 0.38f, 12.0f, Engine::Color(1.0f, 1.0f, 1.0f, 0.24f));
    // A ribbon down the right-hand side, tied in a bow near the top.
    const float ribbonX = W * 0.82f;
    const float bowY = H * 0.72f;
    // The ribbon comes after the gloss, so it isn't lightened by it, and it has the face's height,
    // so the rim stays visible at both ends. The loops and then the knot cover it where they meet.
    painting.FillRounded(ribbonX - 7.0f, 6.0f, 14.0f, H - 10.0f, 2.0f, Ribbon);
    painting.FillCircle(ribbonX - 13.0f, bowY, 12.0f, Ribbon);
    painting.FillCircle(ribbonX + 13.0f, bowY, 12.0f, Ribbon);
    painting.FillCircle(ribbonX, bowY, 7.0f, Knot);
    // Centred at 92, in the space left of the bow, whose left loop begins at about 164.
    const float textX = W * 0.40f;
    painting.Write("$" + std::to_string(usd), 54, textX, H * 0.58f, ink);
    painting.Write("GIFT CARD", 17, textX, H * 0.22f, ink);
    return painting;
}

Painting PaintSignIn(bool signedIn)
{
    constexpr float W = MenuSprites::SignInWidth;
    constexpr float H = MenuSprites::SignInHeight;
    constexpr float Badge = H * 0.5f - 12.0f;
    const Engine::Color rim = signedIn ? Engine::Color(0.30f, 0.85f, 0.40f, 1.0f) : Engine::Color(0.10f, 0.30f, 0.70f, 1.0f);
    const Engine::Color face = signedIn ? Engine::Color(0.12f, 0.20f, 0.20f, 1.0f) : Engine::Color(0.25f, 0.55f, 1.0f, 1.0f);
    Painting painting(static_cast<int>(W), static_cast<int>(H));
    painting.FillRounded(0.0f, 0.0f, W, H, H * 0.5f, rim);
    painting.FillRounded(4.0f, 6.0f, W - 8.0f, H - 10.0f, H * 0.5f - 5.0f, face);
    painting.FillRounded(H * 0.5f, H * 0.68f, W - H, H * 0.32f - 10.0f, H * 0.14f, Engine::Color(1.0f, 1.0f, 1.0f, 0.14f));
    const float badgeX = 12.0f + Badge;
    const float badgeY = H * 0.5f + 2.0f;
    if (signedIn) {
        painting.FillCircle(badgeX, badgeY, Badge, rim);
        painting.Write("✓", 40, badgeX, badgeY, Engine::Color::White());
    } else {
        // A player: a head over rounded shoulders, on a white disc.
        const Engine::Color ink = face;
        // The figure is drawn in the button's own face colour, so it looks cut out of the white
        // disc.
        painting.FillCircle(badgeX, badgeY, Badge, Engine::Color::White());
        painting.FillCircle(badgeX, badgeY + Badge * 0.28f, Badge * 0.32f, ink);
        painting.FillRounded(badgeX - Badge * 0.55f, badgeY - Badge * 0.62f, Badge * 1.1f, Badge * 0.62f, Badge * 0.3f, ink);
    }
    // The middle of the space between the badge and a margin of 16 on the right: the badge ends at
    // 48 + 36 = 84, so the caption is centred at (84 + 284) / 2 = 184.
    const float captionX = (badgeX + Badge + W - 16.0f) * 0.5f;
    painting.Write(signedIn ? "SIGNED IN" : "SIGN IN", 32, captionX, badgeY,
                   signedIn ? Engine::Color(0.45f, 0.95f, 0.55f, 1.0f) : Engine::Color::White());
    return painting;
}

} // namespace

std::shared_ptr<const Engine::Sprite> MenuSprites::SignInButton(bool signedIn)
{
    // Both states are made on the first call, whichever is asked for, so a later change of state
    // only picks the other sprite.
    static const std::shared_ptr<const Engine::Sprite> signIn = Baked("SignIn", [] { return PaintSignIn(false); });
    static const std::shared_ptr<const Engine::Sprite> signedInSprite = Baked("SignedIn", [] { return PaintSignIn(true); });
    return signedIn ? signedInSprite : signIn;
}

std::shared_ptr<const Engine::Sprite> MenuSprites::ShopButton(ShopAction action)
{
    static const std::shared_ptr<const Engine::Sprite> buy = ShopButtonSprite(ShopAction::Buy);
    static const std::shared_ptr<const Engine::Sprite> equip = ShopButtonSprite(ShopAction::Equip);
    static const std::shared_ptr<const Engine::Sprite> equipped = ShopButtonSprite(ShopAction::Equipped);
    switch (action) {
    case ShopAction::Buy:
        return buy;
    case ShopAction::Equip:
        return equip;
    case ShopAction::Equipped:
        break;
    }
    return equipped;
}

std::shared_ptr<const Engine::Sprite> MenuSprites::CoinIcon()
{
    static const std::shared_ptr<const Engine::Sprite> sprite = Baked("Coin", [] {
        return PaintCoinMark({{0.78f, 0.48f, 0.05f, 1.0f}, {1.0f, 0.78f, 0.18f, 1.0f}, {0.55f, 0.30f, 0.02f, 1.0f}, "¢", 34});
    });
    return sprite;
}

std::shared_ptr<const Engine::Sprite> MenuSprites::GemIcon()
{
    static const std::shared_ptr<const Engine::Sprite> sprite = Baked("Gem", [] { return PaintGem(); });
    return sprite;
}

std::shared_ptr<const Engine::Sprite> MenuSprites::TokenIcon()
{
    static const std::shared_ptr<const Engine::Sprite> sprite = Baked("Token", [] {
        return PaintCoinMark({{0.40f, 0.18f, 0.70f, 1.0f}, {0.74f, 0.44f, 1.0f, 1.0f}, {0.16f, 0.05f, 0.30f, 1.0f}, "T", 32});
    });
    return sprite;
}

std::shared_ptr<const Engine::Sprite> MenuSprites::RedeemButton()
{
    static const std::shared_ptr<const Engine::Sprite> sprite = Baked("Pill_REDEEM", [] {
        // The name is written by hand in the same form as the shop pills' names, so it has to be
        // changed along with the caption.
        return PaintPill({{0.70f, 0.36f, 0.04f, 1.0f}, {1.0f, 0.62f, 0.12f, 1.0f}, {0.25f, 0.08f, 0.02f, 1.0f}, "REDEEM"}, RedeemWidth,
                         RedeemHeight);
    });
    return sprite;
}

std::shared_ptr<const Engine::Sprite> MenuSprites::GiftCard(int usd, Engine::Color color)
{
    static std::map<int, std::shared_ptr<const Engine::Sprite>> painted;
    // Indexing adds an empty entry for a new value, and the reference then fills it in place. If
    // painting throws, the entry stays empty and the next call tries again. The map has no lock,
    // so calls must stay on one thread.
    std::shared_ptr<const Engine::Sprite>& sprite = painted[usd];
    if (!sprite) {
        sprite = Baked("GiftCard_" + std::to_string(usd), [&] { return PaintGiftCard(usd, color); });
    }
    return sprite;
}

std::shared_ptr<const Engine::Sprite> MenuSprites::ToggleSwitch(bool on)
{
    static const std::shared_ptr<const Engine::Sprite> onSprite = Baked("ToggleOn", [] { return PaintToggle(true); });
    static const std::shared_ptr<const Engine::Sprite> offSprite = Baked("ToggleOff", [] { return PaintToggle(false); });
    return on ? onSprite : offSprite;
}

} // namespace Kelvaro::UI
