#include "Engine/UI/CanvasTraversal.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/RectMask2D.h"

#include <algorithm>

namespace Engine {

namespace {

Affine2D LocalPlacement(const Transform& transform)
{
    const Vector3 scale = transform.LocalScale();
    return Affine2D::Placement(transform.LocalPosition().XY(), transform.LocalRotationZ(), {scale.x, scale.y});
}

Affine2D WorldPlacementOfParent(const Transform& transform)
{
    Affine2D world;
    for (Ref<Transform> level = transform.Parent(); level; level = level->Parent()) {
        world = LocalPlacement(*level) * world;
    }
    return world;
}

Rect ScreenBounds(const RectTransform& rect, const Affine2D& placement)
{
    const Rect local = rect.GetRect();
    const Vector2 corners[4] = {placement.Apply(local.Min()), placement.Apply({local.XMin(), local.YMax()}),
                                placement.Apply(local.Max()), placement.Apply({local.XMax(), local.YMin()})};
    Vector2 low = corners[0];
    Vector2 high = corners[0];
    for (const Vector2& corner : corners) {
        low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
        high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
    }
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

Rect Intersection(const Rect& a, const Rect& b)
{
    const float left = std::max(a.XMin(), b.XMin());
    const float bottom = std::max(a.YMin(), b.YMin());
    const float right = std::min(a.XMax(), b.XMax());
    const float top = std::min(a.YMax(), b.YMax());
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

struct Clip {
    bool active = false;
    Rect rect;
};

struct Walk {
    const Canvas& root;
    const std::function<void(const GraphicVisit&)>& visit;

    void Visit(const Transform& transform, const Affine2D& parent, float alpha, bool blocks, Clip clip) const
    {
        const GameObject& object = *transform.GetGameObject();
        if (!object.ActiveSelf()) {
            return;
        }
        const Affine2D placement = parent * LocalPlacement(transform);
        for (const Ref<CanvasGroup>& group : object.GetComponents<CanvasGroup>()) {
            if (group->Enabled()) {
                alpha *= group->alpha;
                blocks = blocks && group->blocksRaycasts;
            }
        }
        Ref<RectMask2D> mask = object.GetComponent<RectMask2D>();
        const RectTransform* rect = transform.AsRectTransform();
        if (mask && mask->Enabled() && rect) {
            const Rect bounds = ScreenBounds(*rect, placement);
            clip = {true, clip.active ? Intersection(clip.rect, bounds) : bounds};
        }
        for (const Ref<Graphic>& graphic : object.GetComponents<Graphic>()) {
            if (graphic->Enabled()) {
                visit(GraphicVisit{*graphic, root, placement, alpha, blocks, clip.active, clip.rect});
            }
        }
        for (int i = 0; i < transform.ChildCount(); ++i) {
            if (Ref<Transform> child = transform.GetChild(i)) {
                Visit(*child, placement, alpha, blocks, clip);
            }
        }
    }
};

} // namespace

void CanvasTraversal::VisitInDrawOrder(const std::function<void(const GraphicVisit&)>& visit)
{
    for (const Ref<Canvas>& canvas : Canvas::RootCanvasesInDrawOrder()) {
        const Transform& transform = *canvas->GetTransform();
        const Affine2D start = canvas->WorldToScreen() * WorldPlacementOfParent(transform);
        Walk{*canvas, visit}.Visit(transform, start, 1.0f, true, Clip{});
    }
}

void CanvasTraversal::PrepareFrame()
{
    Canvas::FitAllToScreen();
    LayoutGroup::MarkAllDirty();
}

} // namespace Engine
