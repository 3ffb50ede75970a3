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
    if (!sprite || !preserveAspect || IsSliced() || sprite->PixelRect().height <= 0.0f || rect.height <= 0.0f) {
        return rect;
    }
    const Vector2 pivot = transform->Pivot();
    const float spriteAspect = sprite->PixelRect().width / sprite->PixelRect().height;
    const float rectAspect = rect.width / rect.height;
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
    if (sprite) {
        quad.texture = sprite->GetTexture();
        quad.uv = sprite->UvRect();
    }
    out.push_back(std::move(quad));
}

void Image::BuildSlicedQuads(const Affine2D& localToScreen, Color color, std::vector<Quad>& out) const
{
    for (const NineSlice::Piece& piece : NineSlice::Cut(DrawnRect(), *sprite)) {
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
