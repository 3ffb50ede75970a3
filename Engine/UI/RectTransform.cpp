#include "Engine/UI/RectTransform.h"

#include "Engine/UI/LayoutGroup.h"

namespace Engine {

Vector2 RectTransform::AnchorMin() const
{
    ArrangeByParentLayout();
    return _anchorMin;
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    if (_anchorMin == anchor) {
        return;
    }
    _anchorMin = anchor;
    Changed();
}

Vector2 RectTransform::AnchorMax() const
{
    ArrangeByParentLayout();
    return _anchorMax;
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    if (_anchorMax == anchor) {
        return;
    }
    _anchorMax = anchor;
    Changed();
}

Vector2 RectTransform::Pivot() const
{
    ArrangeByParentLayout();
    return _pivot;
}

void RectTransform::SetPivot(Vector2 pivot)
{
    if (_pivot == pivot) {
        return;
    }
    _pivot = pivot;
    Changed();
}

Vector2 RectTransform::SizeDelta() const
{
    ArrangeByParentLayout();
    return _sizeDelta;
}

void RectTransform::SetSizeDelta(Vector2 size)
{
    if (_sizeDelta == size) {
        return;
    }
    _sizeDelta = size;
    Changed();
}

Vector2 RectTransform::AnchoredPosition() const
{
    ArrangeByParentLayout();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    if (_anchoredPosition == position) {
        return;
    }
    _anchoredPosition = position;
    Changed();
}

Vector2 RectTransform::OffsetMin() const
{
    ArrangeByParentLayout();
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset)
{
    const Vector2 offsetMax = OffsetMax();
    _sizeDelta = offsetMax - offset;
    _anchoredPosition = offset + Vector2::Scale(_sizeDelta, _pivot);
    Changed();
}

Vector2 RectTransform::OffsetMax() const
{
    ArrangeByParentLayout();
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset)
{
    const Vector2 offsetMin = OffsetMin();
    _sizeDelta = offset - offsetMin;
    _anchoredPosition = offsetMin + Vector2::Scale(_sizeDelta, _pivot);
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    ArrangeByParentLayout();
    const Vector2 parentSize = ParentRect().Size();
    Vector2 sizeDelta = _sizeDelta;
    if (axis == 0) {
        sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    SetSizeDelta(sizeDelta);
}

Rect RectTransform::GetRect() const
{
    ArrangeByParentLayout();
    if (_childLayout) {
        // A group that fits this rectangle to its content sizes it before anyone reads it.
        _childLayout->EnsureArranged();
    }
    const Vector2 span = Vector2::Scale(ParentRect().Size(), _anchorMax - _anchorMin);
    const Vector2 size = span + _sizeDelta;
    const Vector2 min = -Vector2::Scale(size, _pivot);
    return {min.x, min.y, size.x, size.y};
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Rect rect = GetRect();
    return {Vector3(rect.XMin(), rect.YMin()), Vector3(rect.XMin(), rect.YMax()), Vector3(rect.XMax(), rect.YMax()),
            Vector3(rect.XMax(), rect.YMin())};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    for (Vector3& corner : corners) {
        corner = TransformPoint(corner);
    }
    return corners;
}

Vector3 RectTransform::LocalPosition() const
{
    ArrangeByParentLayout();
    const Vector2 position = AnchorReference() + _anchoredPosition;
    return {position.x, position.y, _z};
}

void RectTransform::SetLocalPosition(Vector3 position)
{
    ArrangeByParentLayout();
    const Vector2 anchored = position.XY() - AnchorReference();
    if (anchored == _anchoredPosition && position.z == _z) {
        return;
    }
    _anchoredPosition = anchored;
    _z = position.z;
    Changed();
}

Rect RectTransform::ParentRect() const
{
    const Ref<Transform> above = Parent();
    const RectTransform* parent = above ? above->AsRectTransform() : nullptr;
    return parent ? parent->GetRect() : Rect();
}

Vector2 RectTransform::AnchorReference() const
{
    const Rect parent = ParentRect();
    const Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return parent.Min() + Vector2::Scale(parent.Size(), anchor);
}

void RectTransform::ArrangeByParentLayout() const
{
    const Ref<Transform> above = Parent();
    const RectTransform* parent = above ? above->AsRectTransform() : nullptr;
    if (parent && parent->_childLayout) {
        parent->_childLayout->EnsureArranged();
    }
}

void RectTransform::PlaceByLayout(Vector2 anchor, Vector2 sizeDelta, Vector2 anchoredPosition)
{
    if (_anchorMin == anchor && _anchorMax == anchor && _sizeDelta == sizeDelta && _anchoredPosition == anchoredPosition) {
        return;
    }
    _anchorMin = anchor;
    _anchorMax = anchor;
    _sizeDelta = sizeDelta;
    _anchoredPosition = anchoredPosition;
    Changed();
}

void RectTransform::OnParentChanged()
{
    Changed();
}

void RectTransform::OnPlacementChanged()
{
    Changed();
}

void RectTransform::Changed()
{
    InvalidateLayout();
}

} // namespace Engine
