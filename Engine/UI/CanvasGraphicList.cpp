#include "Engine/UI/CanvasGraphicList.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/BaseMeshEffect.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/RectMask2D.h"

#include <algorithm>
#include <span>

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

template <typename T, typename Range>
std::span<const Ref<T>> Slice(const std::vector<Ref<T>>& all, Range range)
{
    return std::span<const Ref<T>>(all).subspan(static_cast<std::size_t>(range.first), static_cast<std::size_t>(range.count));
}

} // namespace

void CanvasGraphicList::Visit(const Canvas& root, const std::function<void(const GraphicVisit&)>& visit)
{
    const Transform& rootTransform = *root.GetTransform();
    if (_revision != GameObject::StructureRevision() || _nodes.empty() || _nodes.front().transform != &rootTransform) {
        Rebuild(rootTransform);
    }
    Inherited top;
    top.placement = root.WorldToScreen() * WorldPlacementOfParent(rootTransform);
    for (std::size_t i = 0; i < _nodes.size();) {
        const Node& node = _nodes[i];
        const Transform* transform = node.transform.Get();
        if (transform == nullptr || !transform->GetGameObject()->ActiveSelf()) {
            i = static_cast<std::size_t>(node.end);
            continue;
        }
        const Inherited& above = node.parent < 0 ? top : _inherited[static_cast<std::size_t>(node.parent)];
        const Inherited& here = _inherited[i] = Enter(node, *transform, above);
        const std::span<const Ref<BaseMeshEffect>> effects = Slice(_effects, node.effects);
        for (const Ref<Graphic>& graphic : Slice(_graphics, node.graphics)) {
            if (graphic && graphic->Enabled()) {
                visit(GraphicVisit{*graphic, root, here.placement, here.alpha, here.blocks, here.clipped, here.clip, effects});
            }
        }
        ++i;
    }
}

CanvasGraphicList::Inherited CanvasGraphicList::Enter(const Node& node, const Transform& transform,
                                                      const Inherited& above) const
{
    Inherited here = above;
    here.placement = above.placement * LocalPlacement(transform);
    for (const Ref<CanvasGroup>& group : Slice(_groups, node.groups)) {
        if (group && group->Enabled()) {
            here.alpha *= group->alpha;
            here.blocks = here.blocks && group->blocksRaycasts;
        }
    }
    const RectTransform* rect = transform.AsRectTransform();
    if (node.mask && node.mask->Enabled() && rect) {
        const Rect bounds = ScreenBounds(*rect, here.placement);
        here.clip = here.clipped ? Intersection(here.clip, bounds) : bounds;
        here.clipped = true;
    }
    return here;
}

void CanvasGraphicList::Rebuild(const Transform& root)
{
    _nodes.clear();
    _groups.clear();
    _graphics.clear();
    _effects.clear();
    Add(root, -1);
    _inherited.resize(_nodes.size());
    _revision = GameObject::StructureRevision();
}

void CanvasGraphicList::Add(const Transform& transform, int parent)
{
    const GameObject& object = *transform.GetGameObject();
    const int index = static_cast<int>(_nodes.size());
    Node node;
    node.transform = Ref<Transform>(const_cast<Transform*>(&transform));
    node.parent = parent;
    node.groups.first = static_cast<int>(_groups.size());
    node.graphics.first = static_cast<int>(_graphics.size());
    node.effects.first = static_cast<int>(_effects.size());
    object.ForEachComponent([&](Component& component) {
        if (auto* group = TypeMatch<CanvasGroup>::Cast(&component)) {
            _groups.emplace_back(group);
        }
        if (auto* mask = TypeMatch<RectMask2D>::Cast(&component); mask && !node.mask) {
            node.mask = Ref<RectMask2D>(mask);
        }
        if (auto* graphic = TypeMatch<Graphic>::Cast(&component)) {
            _graphics.emplace_back(graphic);
        }
        if (auto* effect = TypeMatch<BaseMeshEffect>::Cast(&component)) {
            _effects.emplace_back(effect);
        }
    });
    node.groups.count = static_cast<int>(_groups.size()) - node.groups.first;
    node.graphics.count = static_cast<int>(_graphics.size()) - node.graphics.first;
    node.effects.count = static_cast<int>(_effects.size()) - node.effects.first;
    _nodes.push_back(std::move(node));
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (Ref<Transform> child = transform.GetChild(i)) {
            Add(*child, index);
        }
    }
    _nodes[static_cast<std::size_t>(index)].end = static_cast<int>(_nodes.size());
}

} // namespace Engine
