#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Render/Affine2D.h"
#include "Engine/Render/Quad.h"
#include "Engine/UI/RectTransform.h"

#include <tuple>
#include <vector>

namespace Engine {

// Something a canvas draws inside its rectangle: a plain rectangle in its colour unless a subclass draws more.
// Graphics that are raycast targets catch pointer hits.
class Graphic : public Component {
public:
    using RequiredComponents = std::tuple<RectTransform>;

    // Set in the scene.
    Color color = Color::White();
    bool raycastTarget = true;

    Ref<RectTransform> GetRectTransform() const;
    // The same without taking a handle, for the walks made every frame: use it within the current call only.
    const RectTransform* RectTransformNow() const
    {
        const Transform* transform = GetTransform().Get();
        return transform != nullptr ? transform->AsRectTransform() : nullptr;
    }
    // A multiplier over the colour that widgets use for their state tint (pressed, disabled, ...).
    Color Tint() const { return _tint; }
    void SetTint(Color tint) { _tint = tint; }
    // Appends the quads in screen pixels. localToScreen maps the rectangle's local space to the screen;
    // groupAlpha is the canvas groups' alpha above it.
    virtual void BuildQuads(const Affine2D& localToScreen, float groupAlpha, std::vector<Quad>& out) const;

protected:
    // The colour times the tint, with the groups' alpha applied, alpha clamped to 0..1.
    Color DrawColor(float groupAlpha) const;
    static Quad MakeQuad(const Affine2D& localToScreen, const Rect& local, Color color);

private:
    Color _tint = Color::White();
};

} // namespace Engine
