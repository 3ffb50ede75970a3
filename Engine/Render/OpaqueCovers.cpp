/*
 * Finds what is still visible of a rectangle by cutting later opaque covers out of it, one after
 * another. Uncovered starts with the whole part and lets AppendOutside split each piece around
 * each cover, swapping two reused lists between rounds.
 */
#include "Engine/Render/OpaqueCovers.h"

namespace Engine {

namespace {

// What of the piece lies outside the hole: bands above and below it, and strips beside it in between.
void AppendOutside(const PixelRect& piece, const PixelRect& hole, std::vector<PixelRect>& out)
{
    const PixelRect inside = piece.Intersection(hole);
    if (inside.IsEmpty()) {
        out.push_back(piece);
        return;
    }
    // A 10x10 piece at 0,0 with a 4x5 hole at 2,3 leaves 10x3 above, 10x2 below, 2x5 left and 4x5
    // right: 80 pixels, none twice.
    const PixelRect parts[] = {
        {piece.x, piece.y, piece.width, inside.y - piece.y},
        {piece.x, inside.Bottom(), piece.width, piece.Bottom() - inside.Bottom()},
        {piece.x, inside.y, inside.x - piece.x, inside.height},
        {inside.Right(), inside.y, piece.Right() - inside.Right(), inside.height},
    };
    for (const PixelRect& part : parts) {
        if (!part.IsEmpty()) {
            out.push_back(part);
        }
    }
}

} // namespace

void OpaqueCovers::Add(std::size_t quad, const PixelRect& cover)
{
    if (!cover.IsEmpty() && cover.Area() >= SmallestCover) {
        _covers.push_back({quad, cover});
    }
}

const std::vector<PixelRect>& OpaqueCovers::Uncovered(const PixelRect& part, std::ptrdiff_t afterQuad)
{
    _pieces.clear();
    if (!part.IsEmpty()) {
        _pieces.push_back(part);
    }
    // Walking back from the last cover can stop at the first one not after the quad, which relies
    // on Add being called in draw order. The signed cast lets -1 admit every cover.
    for (auto cover = _covers.rbegin(); cover != _covers.rend() && static_cast<std::ptrdiff_t>(cover->quad) > afterQuad; ++cover) {
        if (_pieces.empty() || _pieces.size() > MaxPieces) {
            break;
        }
        if (!cover->rect.Overlaps(part)) {
            continue;
        }
        _cut.clear();
        for (const PixelRect& piece : _pieces) {
            AppendOutside(piece, cover->rect, _cut);
        }
        _pieces.swap(_cut);
    }
    // The list is a member, so the next call overwrites what the caller holds.
    return _pieces;
}

} // namespace Engine
