/*
 * Turns a rectangle into one coloured quad in screen pixels, the default that subclasses override
 * while reusing DrawColor and MakeQuad.
 */
#include "Engine/UI/Graphic.h"

#include <algorithm>

namespace Engine {

Ref<RectTransform> Graphic::GetRectTransform() const
{
    return RefCast<RectTransform>(GetTransform());
}

void Graphic::BuildQuads(const Affine2D& localToScreen, float groupAlpha, std::vector<Quad>& out) const
{
    const RectTransform* rect = RectTransformNow();
    if (rect == nullptr) {
        return;
    }
    out.push_back(MakeQuad(localToScreen, rect->GetRect(), DrawColor(groupAlpha)));
}

Color Graphic::DrawColor(float groupAlpha) const
{
    const Color tinted = color * _tint;
    // Only alpha is clamped; the colour channels keep whatever the product gives.
    return tinted.WithAlpha(std::clamp(tinted.a * groupAlpha, 0.0f, 1.0f));
}

Quad Graphic::MakeQuad(const Affine2D& localToScreen, const Rect& local, Color color)
{
    Quad quad;
    // Each corner is mapped on its own, so a rotated rectangle stays rotated on screen.
    quad.corners = {localToScreen.Apply({local.XMin(), local.YMin()}), localToScreen.Apply({local.XMin(), local.YMax()}),
                    localToScreen.Apply({local.XMax(), local.YMax()}), localToScreen.Apply({local.XMax(), local.YMin()})};
    quad.color = color;
    return quad;
}

} // namespace Engine
