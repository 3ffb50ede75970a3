#include "Engine/UI/CanvasTraversal.h"

#include "Engine/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"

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

struct Walk {
    const Canvas& root;
    const std::function<void(const GraphicVisit&)>& visit;

    void Visit(const Transform& transform, const Affine2D& parent, float alpha, bool blocks) const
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
        for (const Ref<Graphic>& graphic : object.GetComponents<Graphic>()) {
            if (graphic->Enabled()) {
                visit(GraphicVisit{*graphic, root, placement, alpha, blocks});
            }
        }
        for (int i = 0; i < transform.ChildCount(); ++i) {
            if (Ref<Transform> child = transform.GetChild(i)) {
                Visit(*child, placement, alpha, blocks);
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
        Walk{*canvas, visit}.Visit(transform, start, 1.0f, true);
    }
}

void CanvasTraversal::PrepareFrame()
{
    Canvas::FitAllToScreen();
    RectTransform::InvalidateLayout();
}

} // namespace Engine
