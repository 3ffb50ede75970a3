// Draws the block sprites and shop previews of the block themes into Assets/Resources/Themes:
//     theme_art OUTPUT_DIR            writes <Look>/<Look>_<Bucket>.png and <Look>/<Look>_Preview.png
//     theme_art --check OUTPUT_DIR    exits 1 when a file there differs from what this program draws
// Every pixel comes from the shape functions below (anti-aliased by coverage), so the art is reproducible
// on any machine; the check allows one step per channel for differences in the maths library.

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int BlockSide = 96;
constexpr int PreviewSide = 160;

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};

Rgba Mix(const Rgba& from, const Rgba& to, float t)
{
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

Rgba Scaled(const Rgba& c, float factor)
{
    return {std::min(c.r * factor, 1.0f), std::min(c.g * factor, 1.0f), std::min(c.b * factor, 1.0f), c.a};
}

Rgba Lightened(const Rgba& c, float towardWhite)
{
    return Mix(c, {1, 1, 1, c.a}, towardWhite);
}

Rgba WithAlpha(Rgba c, float a)
{
    c.a = a;
    return c;
}

// The eight colour buckets in the order themes list their blocks.
struct Bucket {
    const char* name;
    Rgba color;
};

const std::array<Bucket, 8> Buckets{{
    {"Red", {0.93f, 0.24f, 0.28f, 1}},
    {"Orange", {1.00f, 0.56f, 0.16f, 1}},
    {"Gold", {1.00f, 0.83f, 0.22f, 1}},
    {"Green", {0.30f, 0.84f, 0.36f, 1}},
    {"Cyan", {0.20f, 0.84f, 0.92f, 1}},
    {"Blue", {0.26f, 0.46f, 0.96f, 1}},
    {"Purple", {0.63f, 0.36f, 0.96f, 1}},
    {"Pink", {1.00f, 0.42f, 0.72f, 1}},
}};

// A square RGBA picture, premultiplied while drawing so layers blend like paint.
class Picture {
public:
    explicit Picture(int side) : _side(side), _pixels(static_cast<std::size_t>(side * side)) {}

    int Side() const { return _side; }

    // Paints `color(x, y)` over every pixel with the coverage `cover(x, y)` (0 to 1); x and y run from
    // -1 to 1 across the picture, y up.
    void Paint(const std::function<float(float, float)>& cover, const std::function<Rgba(float, float)>& color)
    {
        for (int row = 0; row < _side; ++row) {
            for (int column = 0; column < _side; ++column) {
                const float x = (static_cast<float>(column) + 0.5f) / static_cast<float>(_side) * 2.0f - 1.0f;
                const float y = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(_side) * 2.0f;
                const float coverage = std::clamp(cover(x, y), 0.0f, 1.0f);
                if (coverage <= 0.0f) {
                    continue;
                }
                const Rgba top = color(x, y);
                const float alpha = top.a * coverage;
                Rgba& under = _pixels[static_cast<std::size_t>(row * _side + column)];
                under = {top.r * alpha + under.r * (1 - alpha), top.g * alpha + under.g * (1 - alpha),
                         top.b * alpha + under.b * (1 - alpha), alpha + under.a * (1 - alpha)};
            }
        }
    }

    // Copies a smaller picture with its upper-left corner at (left, top) in pixels.
    void Place(const Picture& piece, int left, int top)
    {
        for (int row = 0; row < piece._side; ++row) {
            for (int column = 0; column < piece._side; ++column) {
                const int x = left + column;
                const int y = top + row;
                if (x >= 0 && y >= 0 && x < _side && y < _side) {
                    _pixels[static_cast<std::size_t>(y * _side + x)] = piece._pixels[static_cast<std::size_t>(row * piece._side + column)];
                }
            }
        }
    }

    // Straight (not premultiplied) 8-bit RGBA, rows from the top.
    std::vector<std::uint8_t> Bytes() const
    {
        std::vector<std::uint8_t> bytes;
        bytes.reserve(_pixels.size() * 4);
        const auto byte = [](float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        for (const Rgba& p : _pixels) {
            const float unmultiply = p.a > 0 ? 1.0f / p.a : 0.0f;
            bytes.push_back(byte(p.r * unmultiply));
            bytes.push_back(byte(p.g * unmultiply));
            bytes.push_back(byte(p.b * unmultiply));
            bytes.push_back(byte(p.a));
        }
        return bytes;
    }

private:
    int _side;
    std::vector<Rgba> _pixels;
};

// Signed distance from a rounded square of half-side `half` and corner radius `radius` (all in -1..1 units).
float RoundedSquareDistance(float x, float y, float half, float radius)
{
    const float qx = std::abs(x) - half + radius;
    const float qy = std::abs(y) - half + radius;
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Coverage of the rounded square, anti-aliased over one pixel of a picture of `side` pixels.
std::function<float(float, float)> RoundedSquare(int side, float half, float radius)
{
    const float pixel = 2.0f / static_cast<float>(side);
    return [=](float x, float y) { return 0.5f - RoundedSquareDistance(x, y, half, radius) / pixel; };
}

// Coverage of a round dot of `radius` centred at (cx, cy).
std::function<float(float, float)> Disc(int side, float cx, float cy, float radius)
{
    const float pixel = 2.0f / static_cast<float>(side);
    return [=](float x, float y) { return (radius - std::hypot(x - cx, y - cy)) / pixel + 0.5f; };
}

// Coverage of the band of a rounded square between `inset` and the edge.
std::function<float(float, float)> Ring(int side, float half, float radius, float inset)
{
    const auto outer = RoundedSquare(side, half, radius);
    const auto inner = RoundedSquare(side, half - inset, std::max(radius - inset, 0.01f));
    return [=](float x, float y) { return std::min(outer(x, y), 1.0f - inner(x, y)); };
}

// Smooth value noise from an integer hash: the same on every machine.
float Lattice(int x, int y)
{
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.0f;
}

float Noise(float x, float y)
{
    const int x0 = static_cast<int>(std::floor(x));
    const int y0 = static_cast<int>(std::floor(y));
    const float fx = x - static_cast<float>(x0);
    const float fy = y - static_cast<float>(y0);
    const float sx = fx * fx * (3 - 2 * fx);
    const float sy = fy * fy * (3 - 2 * fy);
    const float top = Lattice(x0, y0) + (Lattice(x0 + 1, y0) - Lattice(x0, y0)) * sx;
    const float bottom = Lattice(x0, y0 + 1) + (Lattice(x0 + 1, y0 + 1) - Lattice(x0, y0 + 1)) * sx;
    return top + (bottom - top) * sy;
}

constexpr float Half = 0.94f;

// A cut gem: four mitred bevel facets lit from the upper left around a glossy table with a sparkle.
Picture DrawGem(const Rgba& base, int side)
{
    Picture picture(side);
    const float table = 0.52f;
    picture.Paint(RoundedSquare(side, Half, 0.2f), [&](float x, float y) {
        if (std::abs(x) < table && std::abs(y) < table) {
            return Mix(Lightened(base, 0.32f), Scaled(base, 0.92f), (table - y) / (2 * table));
        }
        if (std::abs(y) >= std::abs(x)) {
            return y > 0 ? Lightened(base, 0.45f) : Scaled(base, 0.58f);
        }
        return x < 0 ? Lightened(base, 0.18f) : Scaled(base, 0.76f);
    });
    picture.Paint(Ring(side, Half, 0.2f, 0.05f), [&](float, float) { return Scaled(base, 0.42f); });
    picture.Paint(Ring(side, table + 0.025f, 0.06f, 0.03f), [&](float, float) { return WithAlpha(Lightened(base, 0.6f), 0.55f); });
    // A diagonal streak across the table and a four-pointed sparkle at its upper left.
    picture.Paint(
        [&](float x, float y) {
            const float across = std::abs(x + y - 0.25f);
            return std::abs(x) < table && std::abs(y) < table ? std::clamp((0.16f - across) * 8.0f, 0.0f, 1.0f) : 0.0f;
        },
        [](float, float) { return Rgba{1, 1, 1, 0.28f}; });
    picture.Paint(
        [](float x, float y) {
            const float dx = std::abs(x + 0.28f);
            const float dy = std::abs(y - 0.28f);
            return std::clamp(1.0f - (std::sqrt(dx) + std::sqrt(dy)) / 0.42f, 0.0f, 1.0f) * 2.5f;
        },
        [](float, float) { return Rgba{1, 1, 1, 0.95f}; });
    return picture;
}

// A flat tile: one solid colour over a darker lip at the bottom.
Picture DrawFlat(const Rgba& base, int side)
{
    Picture picture(side);
    const auto tile = RoundedSquare(side, Half, 0.3f);
    picture.Paint(tile, [&](float, float) { return Scaled(base, 0.74f); });
    // The face is the tile raised by the lip's height, cut to the tile.
    picture.Paint([&](float x, float y) { return std::min(tile(x, y), tile(x, y - 0.1f)); }, [&](float, float) { return base; });
    picture.Paint(Disc(side, -0.5f, 0.52f, 0.13f), [](float, float) { return Rgba{1, 1, 1, 0.55f}; });
    return picture;
}

// Frosted glass: a see-through tinted body, a bright rim, a sheen across the upper left and a glow below.
Picture DrawGlass(const Rgba& base, int side)
{
    Picture picture(side);
    picture.Paint(RoundedSquare(side, Half, 0.26f), [&](float x, float y) {
        const float depth = std::clamp((x - y) * 0.35f + 0.5f, 0.0f, 1.0f);
        return WithAlpha(Mix(Lightened(base, 0.4f), base, depth), 0.6f + 0.2f * depth);
    });
    picture.Paint(
        [&](float x, float y) {
            const float d = RoundedSquareDistance(x, y, Half - 0.12f, 0.16f);
            return std::clamp(-d * 6.0f, 0.0f, 1.0f) * std::clamp((0.1f - std::abs(x + y + 0.35f)) * 9.0f, 0.0f, 1.0f);
        },
        [](float, float) { return Rgba{1, 1, 1, 0.42f}; });
    picture.Paint(
        [&](float x, float y) { return std::clamp(1.0f - std::hypot((x - 0.35f) * 1.2f, (y + 0.45f) * 2.0f), 0.0f, 1.0f); },
        [&](float, float) { return WithAlpha(Lightened(base, 0.5f), 0.45f); });
    picture.Paint(Ring(side, Half, 0.26f, 0.07f), [&](float x, float y) {
        return WithAlpha(Lightened(base, y > x ? 0.75f : 0.25f), 0.95f);
    });
    picture.Paint(Disc(side, -0.52f, 0.55f, 0.09f), [](float, float) { return Rgba{1, 1, 1, 0.9f}; });
    return picture;
}

// Stained wood: brown grain running across the block, tinted with the bucket colour, with a bevelled edge.
Picture DrawWood(const Rgba& base, int side, int bucket)
{
    Picture picture(side);
    const Rgba timber{0.55f, 0.36f, 0.2f, 1};
    const Rgba stain = Mix(timber, base, 0.58f);
    const float offset = static_cast<float>(bucket) * 7.3f;
    picture.Paint(RoundedSquare(side, Half, 0.14f), [&](float x, float y) {
        const float warp = Noise(x * 1.6f + offset, y * 0.9f) * 1.6f + Noise(x * 5.0f, y * 2.0f + offset) * 0.35f;
        const float rings = 0.5f + 0.5f * std::sin(y * 17.0f + warp * 3.2f + std::sin(x * 1.3f + offset) * 1.1f);
        const float fibre = Noise(x * 34.0f + offset, y * 2.5f) * 0.14f;
        return Scaled(stain, 1.06f - 0.22f * std::pow(rings, 4.0f) - fibre);
    });
    picture.Paint(Ring(side, Half, 0.14f, 0.09f), [&](float x, float y) {
        return y > -x ? WithAlpha(Lightened(stain, 0.3f), 0.75f) : WithAlpha(Scaled(stain, 0.55f), 0.8f);
    });
    picture.Paint(Ring(side, Half, 0.14f, 0.025f), [&](float, float) { return Scaled(stain, 0.38f); });
    return picture;
}

struct Look {
    const char* name;
    std::function<Picture(const Rgba&, int side, int bucket)> draw;
};

const std::array<Look, 4> Looks{{
    {"Gem", [](const Rgba& c, int side, int) { return DrawGem(c, side); }},
    {"Flat", [](const Rgba& c, int side, int) { return DrawFlat(c, side); }},
    {"Glass", [](const Rgba& c, int side, int) { return DrawGlass(c, side); }},
    {"Wood", [](const Rgba& c, int side, int bucket) { return DrawWood(c, side, bucket); }},
}};

// Four blocks of the look (red, gold, green, blue) in a square for the shop card.
Picture DrawPreview(const Look& look)
{
    Picture preview(PreviewSide);
    const int block = PreviewSide / 2 - 4;
    const std::array<int, 4> shown{0, 2, 3, 5};
    for (int i = 0; i < 4; ++i) {
        const int bucket = shown[static_cast<std::size_t>(i)];
        preview.Place(look.draw(Buckets[static_cast<std::size_t>(bucket)].color, block, bucket), 2 + (i % 2) * (block + 8),
                      2 + (i / 2) * (block + 8));
    }
    return preview;
}

bool Write(const Picture& picture, const std::filesystem::path& file)
{
    std::vector<std::uint8_t> bytes = picture.Bytes();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), picture.Side(), picture.Side(), 32,
                                                              picture.Side() * 4, SDL_PIXELFORMAT_RGBA32);
    const bool written = surface != nullptr && IMG_SavePNG(surface, file.c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!written) {
        std::fprintf(stderr, "theme_art: cannot write %s: %s\n", file.c_str(), SDL_GetError());
    }
    return written;
}

bool Matches(const Picture& picture, const std::filesystem::path& file)
{
    SDL_Surface* loaded = IMG_Load(file.c_str());
    SDL_Surface* stored = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(loaded);
    bool same = stored != nullptr && stored->w == picture.Side() && stored->h == picture.Side();
    if (same) {
        const std::vector<std::uint8_t> drawn = picture.Bytes();
        for (int row = 0; row < stored->h && same; ++row) {
            const auto* line = static_cast<const std::uint8_t*>(stored->pixels) + row * stored->pitch;
            for (int i = 0; i < stored->w * 4 && same; ++i) {
                same = std::abs(line[i] - drawn[static_cast<std::size_t>(row * stored->w * 4 + i)]) <= 1;
            }
        }
    }
    SDL_FreeSurface(stored);
    if (!same) {
        std::fprintf(stderr, "theme_art: %s is not what the tool draws; run the theme-art target\n", file.c_str());
    }
    return same;
}

} // namespace

int main(int argc, char** argv)
{
    const bool check = argc == 3 && std::string(argv[1]) == "--check";
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: theme_art [--check] OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path root = argv[argc - 1];
    bool ok = true;
    for (const Look& look : Looks) {
        const std::filesystem::path folder = root / look.name;
        std::filesystem::create_directories(folder);
        const auto emit = [&](const Picture& picture, const std::string& suffix) {
            const std::filesystem::path file = folder / (std::string(look.name) + "_" + suffix + ".png");
            ok = (check ? Matches(picture, file) : Write(picture, file)) && ok;
        };
        for (std::size_t bucket = 0; bucket < Buckets.size(); ++bucket) {
            emit(look.draw(Buckets[bucket].color, BlockSide, static_cast<int>(bucket)), Buckets[bucket].name);
        }
        emit(DrawPreview(look), "Preview");
    }
    return ok ? 0 : 1;
}
