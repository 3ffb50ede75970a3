/*
 * Builds the quads of an image: one quad for a plain or simple image, and for a sliced one either
 * a single quad carrying its slice or up to nine separate pieces. DrawnRect supplies the rectangle
 * for every route, and IsSliced picks the route. The sliced builders use the sprite unchecked,
 * relying on IsSliced having found one.
 */
#include "Engine/UI/Image.h"

#include "Engine/UI/NineSlice.h"

#include <algorithm>

namespace Engine {

Rect Image::DrawnRect() const
{
    const RectTransform* transform = RectTransformNow();
    if (transform == nullptr) {
        return {};
    }
    Rect rect = transform->GetRect();
    // The height tests also protect the two aspect divisions below from a zero divisor.
    if (!sprite || !preserveAspect || IsSliced() || sprite->PixelRect().height <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    const Vector2 pivot = transform->Pivot();
    const float spriteAspect = sprite->PixelRect().width / sprite->PixelRect().height;
    const float rectAspect = rect.width / rect.height;
    // A sprite wider than the rectangle keeps the full width and loses height. A 200 by 100 sprite
    // in a 100 by 100 rectangle is drawn 50 high, and a pivot of 0.5 moves it up by 25.
    if (spriteAspect > rectAspect) {
        const float height = rect.width / spriteAspect;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        const float width = rect.height * spriteAspect;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

void Image::BuildQuads(const Affine2D& localToScreen, float groupAlpha, std::vector<Quad>& out) const
{
    if (IsSliced()) {
        BuildSlicedQuads(localToScreen, DrawColor(groupAlpha), out);
        return;
    }
    Quad quad = MakeQuad(localToScreen, DrawnRect(), DrawColor(groupAlpha));
    // Without a sprite the quad keeps no texture and shows as a plain coloured rectangle.
    if (sprite) {
        quad.texture = sprite->GetTexture();
        quad.uv = sprite->UvRect();
    }
    out.push_back(std::move(quad));
}

void Image::BuildSlicedQuads(const Affine2D& localToScreen, Color color, std::vector<Quad>& out) const
{
    const Rect drawn = DrawnRect();
    Quad quad = MakeQuad(localToScreen, drawn, color);
    // The slice stores separate x and y stops in screen pixels, which can describe the bands only
    // while the sides run along the screen axes.
    if (!quad.IsUpright()) {
        BuildSlicedPieces(localToScreen, color, out);
        return;
    }
    quad.texture = sprite->GetTexture();
    quad.uv = sprite->UvRect();
    const auto [x, y] = NineSlice::Axes(drawn, *sprite);
    QuadSlice& slice = quad.slice.emplace();
    for (std::size_t i = 0; i < 4; ++i) {
        // On an upright quad the screen x doesn't depend on the local y, so any y would do here;
        // the same holds for the other axis.
        slice.x.stops[i] = localToScreen.Apply({x.local[i], drawn.y}).x;
        slice.y.stops[i] = localToScreen.Apply({drawn.x, y.local[i]}).y;
    }
    // Four stops bound three bands per axis; each band stores where its texture range starts and
    // how long it is.
    for (std::size_t band = 0; band < 3; ++band) {
        slice.x.uvStart[band] = x.uv[band];
        slice.x.uvLength[band] = x.uv[band + 1] - x.uv[band];
        slice.y.uvStart[band] = y.uv[band];
        slice.y.uvLength[band] = y.uv[band + 1] - y.uv[band];
    }
    out.push_back(std::move(quad));
}

void Image::BuildSlicedPieces(const Affine2D& localToScreen, Color color, std::vector<Quad>& out) const
{
    for (const NineSlice::Piece& piece : NineSlice::Cut(DrawnRect(), *sprite)) {
        // A border side of zero width leaves pieces with no area, which would only add useless
        // quads.
        if (piece.IsEmpty()) {
            continue;
        }
        Quad quad = MakeQuad(localToScreen, piece.local, color);
        quad.texture = sprite->GetTexture();
        quad.uv = piece.uv;
        out.push_back(std::move(quad));
    }
}

} // namespace Engine
