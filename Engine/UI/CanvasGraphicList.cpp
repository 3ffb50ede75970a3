/*
 * Walks a kept copy of one canvas tree depth first and hands each enabled graphic to the visitor
 * with its placement, alpha, raycast blocking and clip. Visit lets layouts settle and makes the
 * tree anew for a different root. VisitNode then refreshes a stale entry before Enter reads its
 * groups and mask. Inherited values go down by value, so one branch can't affect its siblings.
 */
#include "Engine/UI/CanvasGraphicList.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/BaseMeshEffect.h"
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
        // Each further ancestor multiplies from the left, so a point goes through the nearest
        // parent first and the topmost last.
        world = LocalPlacement(*level) * world;
    }
    return world;
}

Rect ScreenBounds(const RectTransform& rect, const Affine2D& placement)
{
    const Rect local = rect.GetRect();
    // All four corners are needed because rotation can make any of them the extreme: a unit square
    // turned by 45 degrees has bounds about 1.41 wide.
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
    // Rectangles that don't meet give an empty clip, not a negative size: 0 to 10 against 20 to 30
    // has left 20, right 10 and width 0.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

} // namespace

void CanvasGraphicList::Visit(const Canvas& root, const std::function<void(const GraphicVisit&)>& visit)
{
    // Kept placements are only as new as the layout: let pending groups arrange before any is read.
    LayoutGroup::ArrangePending();
    const Transform& rootTransform = *root.GetTransform();
    if (_root.transform != &rootTransform) {
        _root = Make(rootTransform);
    }
    Inherited top;
    // Objects above the root have no entries here, so their placement is worked out on each walk;
    // Enter adds the root's own.
    top.placement = root.WorldToScreen() * WorldPlacementOfParent(rootTransform);
    VisitNode(_root, top, Walk{root, visit});
}

void CanvasGraphicList::VisitNode(Node& node, const Inherited& above, const Walk& walk)
{
    const Transform* transform = node.transform.Get();
    // An inactive object ends the walk for its whole subtree. Its entry may go stale meanwhile,
    // but the stamp check below catches up once it is active again.
    if (transform == nullptr || !transform->GetGameObject()->ActiveSelf()) {
        return;
    }
    if (node.stamp != transform->StructureStamp()) {
        Refresh(node, *transform);
    }
    const Inherited here = Enter(node, *transform, above);
    for (const Ref<Graphic>& graphic : node.graphics) {
        if (graphic && graphic->Enabled()) {
            walk.visit(GraphicVisit{*graphic, walk.root, here.placement, here.alpha, here.blocks, here.clipped, here.clip,
                                    node.effects});
        }
    }
    // Children come after the object's own graphics, which puts them on top.
    for (Node& child : node.children) {
        VisitNode(child, here, walk);
    }
}

CanvasGraphicList::Inherited CanvasGraphicList::Enter(Node& node, const Transform& transform, const Inherited& above)
{
    if (node.placementStamp != transform.PlacementStamp()) {
        node.local = LocalPlacement(transform);
        node.placementStamp = transform.PlacementStamp();
    }
    Inherited here = above;
    here.placement = above.placement * node.local;
    for (const Ref<CanvasGroup>& group : node.groups) {
        if (group && group->Enabled()) {
            // The product is not clamped here, so groups of 2 and 0.5 give 1.
            here.alpha *= group->alpha;
            // Once a group lets raycasts through, no group further down can block them again.
            here.blocks = here.blocks && group->blocksRaycasts;
        }
    }
    const RectTransform* rect = transform.AsRectTransform();
    if (node.mask && node.mask->Enabled() && rect) {
        // The bounds need the placement set above and are in screen pixels. As they go into the
        // values used for this object too, a mask clips its own graphics as well as its children.
        const Rect bounds = ScreenBounds(*rect, here.placement);
        // The inherited clip holds no usable area until clipped is set, so the outermost mask
        // takes its bounds as they are and inner masks can only narrow them.
        here.clip = here.clipped ? Intersection(here.clip, bounds) : bounds;
        here.clipped = true;
    }
    return here;
}

CanvasGraphicList::Node CanvasGraphicList::Make(const Transform& transform)
{
    Node node;
    node.transform = Ref<Transform>(const_cast<Transform*>(&transform));
    Refresh(node, transform);
    return node;
}

void CanvasGraphicList::Refresh(Node& node, const Transform& transform)
{
    node.groups.clear();
    node.mask.Reset();
    node.graphics.clear();
    node.effects.clear();
    transform.GetGameObject()->ForEachComponent([&](Component& component) {
        if (auto* group = TypeMatch<CanvasGroup>::Cast(&component)) {
            node.groups.emplace_back(group);
        }
        // The tests are separate, not exclusive, so a component can enter several lists; of
        // several masks the first one counts.
        if (auto* mask = TypeMatch<RectMask2D>::Cast(&component); mask && !node.mask) {
            node.mask = Ref<RectMask2D>(mask);
        }
        if (auto* graphic = TypeMatch<Graphic>::Cast(&component)) {
            node.graphics.emplace_back(graphic);
        }
        if (auto* effect = TypeMatch<BaseMeshEffect>::Cast(&component)) {
            node.effects.emplace_back(effect);
        }
    });
    std::vector<Node> kept = std::move(node.children);
    node.children.clear();
    for (int i = 0; i < transform.ChildCount(); ++i) {
        const Ref<Transform> child = transform.GetChild(i);
        if (!child) {
            continue;
        }
        const auto same = std::find_if(kept.begin(), kept.end(), [&](const Node& old) { return old.transform == child; });
        // A child already known keeps its entry with everything below it, so reordering A, B, C to
        // C, A, B makes nothing anew, while Make builds the whole subtree of a new child.
        node.children.push_back(same != kept.end() ? std::move(*same) : Make(*child));
    }
    // Storing the stamp is what stops the next walk from refreshing this entry again.
    node.stamp = transform.StructureStamp();
}

} // namespace Engine
