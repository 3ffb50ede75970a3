#include "Engine/UI/LayoutGroup.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/LayoutElement.h"

#include <algorithm>

namespace Engine {

namespace {

const LayoutElement* ActiveElement(const RectTransform& child)
{
    Ref<LayoutElement> element = child.GetComponent<LayoutElement>();
    return element && element->Enabled() ? element.Get() : nullptr;
}

} // namespace

void LayoutGroup::OnEnable()
{
    if (Ref<RectTransform> own = RefCast<RectTransform>(GetTransform())) {
        own->_childLayout = Ref<LayoutGroup>(this);
    }
    SetLayoutDirty();
}

void LayoutGroup::OnDisable()
{
    if (Ref<RectTransform> own = RefCast<RectTransform>(GetTransform())) {
        if (own->_childLayout == this) {
            own->_childLayout.Reset();
        }
    }
}

void LayoutGroup::EnsureArranged()
{
    if (_arranging || _arrangedRevision == RectTransform::LayoutRevision()) {
        return;
    }
    Ref<RectTransform> own = RefCast<RectTransform>(GetTransform());
    if (!own) {
        return;
    }
    _arranging = true;
    const std::vector<RectTransform*> children = ParticipatingChildren();
    FitContent(*own, children);
    Arrange(own->GetRect(), children);
    _arranging = false;
    _arrangedRevision = RectTransform::LayoutRevision();
}

std::vector<RectTransform*> LayoutGroup::ParticipatingChildren() const
{
    std::vector<RectTransform*> children;
    Ref<Transform> own = GetTransform();
    for (int i = 0; i < own->ChildCount(); ++i) {
        auto* child = dynamic_cast<RectTransform*>(own->GetChild(i).Get());
        if (!child || child->IsPendingDestroy() || child->GetGameObject()->IsPendingDestroy() ||
            !child->GetGameObject()->ActiveSelf()) {
            continue;
        }
        const LayoutElement* element = ActiveElement(*child);
        if (element && element->ignoreLayout) {
            continue;
        }
        children.push_back(child);
    }
    return children;
}

void LayoutGroup::Place(RectTransform& child, Vector2 corner, Vector2 size)
{
    const Vector2 pivot = child._pivot;
    const Vector2 anchoredPosition(corner.x + size.x * pivot.x, -(corner.y + size.y * (1.0f - pivot.y)));
    child.PlaceByLayout({0.0f, 1.0f}, size, anchoredPosition);
}

float LayoutGroup::MinSize(const RectTransform& child, int axis)
{
    const LayoutElement* element = ActiveElement(child);
    const float value = element ? (axis == 0 ? element->minWidth : element->minHeight) : -1.0f;
    return std::max(0.0f, value);
}

float LayoutGroup::PreferredSize(const RectTransform& child, int axis)
{
    const LayoutElement* element = ActiveElement(child);
    const float value = element ? (axis == 0 ? element->preferredWidth : element->preferredHeight) : -1.0f;
    return std::max(MinSize(child, axis), value);
}

float LayoutGroup::FlexibleSize(const RectTransform& child, int axis)
{
    const LayoutElement* element = ActiveElement(child);
    const float value = element ? (axis == 0 ? element->flexibleWidth : element->flexibleHeight) : -1.0f;
    return std::max(0.0f, value);
}

} // namespace Engine
