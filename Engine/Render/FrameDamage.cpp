/*
 * Quads of the next frame are looked up in draw order among the shown ones through a hash-sorted
 * index, and each match uses up one shown quad. Quads with no match or out of order add their
 * bounds, then so do the shown quads left over, and Merged joins the rectangles or settles for the
 * whole target. Quads have y up, the rectangles count rows down.
 */
#include "Engine/Render/FrameDamage.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <utility>

namespace Engine {

namespace {

// Past this share of the target a single full redraw costs less than many pieces.
constexpr long long FullRedrawPercent = 50;
constexpr std::size_t MaxPieces = 64;

std::size_t Mix(std::size_t hash, float value)
{
    // Hashing the bits makes 0.0 and -0.0 differ though they compare equal; a match missed that
    // way only costs a redraw.
    return hash ^ (std::bit_cast<std::uint32_t>(value) + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2));
}

std::size_t HashOf(const Quad& quad)
{
    std::size_t hash = std::hash<const Texture*>()(quad.texture.get());
    for (const Vector2& corner : quad.corners) {
        hash = Mix(Mix(hash, corner.x), corner.y);
    }
    for (float part : {quad.color.r, quad.color.g, quad.color.b, quad.color.a, quad.uv.x, quad.uv.y, quad.uv.width, quad.uv.height}) {
        hash = Mix(hash, part);
    }
    // Only two stops per axis are hashed; SameQuad compares the whole slice, so what is left out
    // cannot cause a false match.
    if (quad.slice) {
        for (float stop : {quad.slice->x.stops[1], quad.slice->x.stops[2], quad.slice->y.stops[1], quad.slice->y.stops[2]}) {
            hash = Mix(hash, stop);
        }
    }
    return hash;
}

bool SameQuad(const Quad& a, const Quad& b)
{
    return a.texture == b.texture && a.corners == b.corners && a.color == b.color && a.uv == b.uv && a.slice == b.slice;
}

// The shown frame's quads by hash, in draw order within one hash, each matched at most once.
class ShownQuads {
public:
    explicit ShownQuads(const std::vector<Quad>& shown) : _shown(shown), _matched(shown.size(), false)
    {
        _byHash.reserve(shown.size());
        for (std::size_t i = 0; i < shown.size(); ++i) {
            _byHash.emplace_back(HashOf(shown[i]), i);
        }
        std::sort(_byHash.begin(), _byHash.end());
    }

    // The earliest unmatched shown quad equal to this one, or -1.
    long long Match(const Quad& quad)
    {
        const std::size_t hash = HashOf(quad);
        for (auto it = std::lower_bound(_byHash.begin(), _byHash.end(), std::pair<std::size_t, std::size_t>(hash, 0));
             it != _byHash.end() && it->first == hash; ++it) {
            if (!_matched[it->second] && SameQuad(_shown[it->second], quad)) {
                _matched[it->second] = true;
                return static_cast<long long>(it->second);
            }
        }
        return -1;
    }

    // Call it after the whole next frame went through Match; before that, quads still to be
    // matched look vanished.
    template <typename Visit>
    void ForEachUnmatched(Visit visit) const
    {
        for (std::size_t i = 0; i < _shown.size(); ++i) {
            if (!_matched[i]) {
                visit(_shown[i]);
            }
        }
    }

private:
    const std::vector<Quad>& _shown;
    std::vector<bool> _matched;
    std::vector<std::pair<std::size_t, std::size_t>> _byHash;
};

} // namespace

PixelRect FrameDamage::Bounds(const Quad& quad, int width, int height)
{
    float left = quad.corners[0].x;
    float right = left;
    float bottom = quad.corners[0].y;
    float top = bottom;
    for (const Vector2& corner : quad.corners) {
        left = std::min(left, corner.x);
        right = std::max(right, corner.x);
        bottom = std::min(bottom, corner.y);
        top = std::max(top, corner.y);
    }
    const PixelRect target{0, 0, width, height};
    if (!std::isfinite(left) || !std::isfinite(right) || !std::isfinite(bottom) || !std::isfinite(top)) {
        return target;
    }
    const auto clampToTarget = [](float value, int limit) {
        // Clamping comes before the cast because converting a float outside the range of int is
        // undefined.
        return static_cast<int>(std::clamp(value, -1.0f, static_cast<float>(limit) + 1.0f));
    };
    const int x0 = clampToTarget(std::floor(left) - 1.0f, width);
    const int x1 = clampToTarget(std::ceil(right) + 1.0f, width);
    // The upper edge gives the first row: with height 100 and corners from y 10 to 20.5, y0 is 79
    // - 1 = 78 and y1 is 90 + 1 = 91.
    const int y0 = clampToTarget(std::floor(static_cast<float>(height) - top) - 1.0f, height);
    const int y1 = clampToTarget(std::ceil(static_cast<float>(height) - bottom) + 1.0f, height);
    return PixelRect{x0, y0, x1 - x0, y1 - y0}.Intersection(target);
}

std::vector<PixelRect> FrameDamage::Between(const std::vector<Quad>& shown, const std::vector<Quad>& next, int width, int height)
{
    std::vector<PixelRect> changed;
    const auto addBounds = [&](const Quad& quad) {
        const PixelRect bounds = Bounds(quad, width, height);
        if (!bounds.IsEmpty()) {
            changed.push_back(bounds);
        }
    };
    ShownQuads shownQuads(shown);
    long long latestMatch = -1;
    for (const Quad& quad : next) {
        const long long match = shownQuads.Match(quad);
        // A quad that now comes before one it used to follow changes the pixels they share.
        if (match < latestMatch || match < 0) {
            // Shown A, B, C and next B, C, A match as 1, 2, 0: A falls below 2, so its bounds are
            // added and latestMatch stays 2.
            addBounds(quad);
        } else {
            latestMatch = match;
        }
    }
    // A quad that moved has its new place added in the loop and its old place here.
    shownQuads.ForEachUnmatched(addBounds);
    return Merged(std::move(changed), width, height);
}

std::vector<PixelRect> FrameDamage::Merged(std::vector<PixelRect> rects, int width, int height)
{
    const PixelRect whole{0, 0, width, height};
    if (rects.size() > MaxPieces * 16) {
        return {whole};
    }
    // A grown rectangle may now join one it did not fit before, so passes repeat until nothing
    // joins; each join removes a rectangle, so this ends.
    bool mergedAny = true;
    while (mergedAny) {
        mergedAny = false;
        for (std::size_t i = 0; i < rects.size(); ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                const PixelRect joined = rects[i].Union(rects[j]);
                // Two 10x10 squares side by side join (200 against 200); with a gap of 10 their
                // union is 300 and they stay apart.
                if (joined.Area() <= rects[i].Area() + rects[j].Area()) {
                    rects[i] = joined;
                    rects[j] = rects.back();
                    rects.pop_back();
                    mergedAny = true;
                    // The former last rectangle now sits at j, so j steps back for it to be
                    // compared too.
                    --j;
                }
            }
        }
    }
    long long area = 0;
    for (const PixelRect& rect : rects) {
        area += rect.Area();
    }
    // Overlaps count twice in this sum. Exactly half the target still goes out as pieces, and no
    // damage gives an empty list.
    if (rects.size() > MaxPieces || area * 100 > whole.Area() * FullRedrawPercent) {
        return {whole};
    }
    return rects;
}

} // namespace Engine
