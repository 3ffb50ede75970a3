#pragma once

#include "Engine/Render/PixelRect.h"

#include <cstddef>
#include <vector>

namespace Engine {

// The opaque covers of the quads painted into one area, in draw order. A pixel under a quad's opaque cover
// ends up as that quad paints it, whatever lies beneath, so what comes before that quad (the clear colour
// included) needs painting only where no later cover lies.
class OpaqueCovers {
public:
    // Covers smaller than this hide less than looking them up for every quad beneath costs; they are left out.
    static constexpr long long SmallestCover = 64 * 64;

    void Clear() { _covers.clear(); }
    // Quads are added in draw order.
    void Add(std::size_t quad, const PixelRect& cover);
    // Disjoint pieces of the part that lie under no cover of a quad after this one (under no cover at all when
    // none is given). A part cut into many pieces leaves the remaining covers unused: painting more than
    // needed gives the same pixels.
    const std::vector<PixelRect>& Uncovered(const PixelRect& part, std::ptrdiff_t afterQuad = -1);

private:
    struct Cover {
        std::size_t quad;
        PixelRect rect;
    };

    static constexpr std::size_t MaxPieces = 16;

    std::vector<Cover> _covers;
    std::vector<PixelRect> _pieces;
    std::vector<PixelRect> _cut;
};

} // namespace Engine
