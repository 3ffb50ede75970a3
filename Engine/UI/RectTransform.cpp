/*
 * Stores anchors, pivot, size delta and anchored position, and derives the rectangle and local
 * position from them on demand. Getters first let pending layout groups arrange, so a read can
 * change the stored values. Setters that find a difference call Resized or Moved, which drop the
 * cached results and mark the layout groups concerned; nothing is computed until the next read.
 * Code that runs inside an arrangement goes through the same getters, where ArrangePending then
 * does nothing.
 */
#include "Engine/UI/RectTransform.h"

#include "Engine/UI/LayoutGroup.h"

namespace Engine {

Vector2 RectTransform::AnchorMin() const
{
    LayoutGroup::ArrangePending();
    return _anchorMin;
}

void RectTransform::SetAnchorMin(Vector2 anchor)
{
    if (_anchorMin == anchor) {
        return;
    }
    _anchorMin = anchor;
    Resized();
}

Vector2 RectTransform::AnchorMax() const
{
    LayoutGroup::ArrangePending();
    return _anchorMax;
}

void RectTransform::SetAnchorMax(Vector2 anchor)
{
    if (_anchorMax == anchor) {
        return;
    }
    _anchorMax = anchor;
    Resized();
}

Vector2 RectTransform::Pivot() const
{
    LayoutGroup::ArrangePending();
    return _pivot;
}

void RectTransform::SetPivot(Vector2 pivot)
{
    if (_pivot == pivot) {
        return;
    }
    _pivot = pivot;
    Resized();
}

Vector2 RectTransform::SizeDelta() const
{
    LayoutGroup::ArrangePending();
    return _sizeDelta;
}

void RectTransform::SetSizeDelta(Vector2 size)
{
    if (_sizeDelta == size) {
        return;
    }
    _sizeDelta = size;
    Resized();
}

Vector2 RectTransform::AnchoredPosition() const
{
    LayoutGroup::ArrangePending();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(Vector2 position)
{
    if (_anchoredPosition == position) {
        return;
    }
    _anchoredPosition = position;
    Moved();
}

Vector2 RectTransform::OffsetMin() const
{
    LayoutGroup::ArrangePending();
    return _anchoredPosition - Vector2::Scale(_sizeDelta, _pivot);
}

void RectTransform::SetOffsetMin(Vector2 offset)
{
    // The opposite corner has to be read before _sizeDelta changes, as it is computed from it.
    // With that corner at (50, 50), pivot (0.5, 0.5) and a new offset of (-30, -50), the size
    // delta becomes (80, 100) and the anchored position (10, 0).
    const Vector2 offsetMax = OffsetMax();
    _sizeDelta = offsetMax - offset;
    _anchoredPosition = offset + Vector2::Scale(_sizeDelta, _pivot);
    Resized();
}

Vector2 RectTransform::OffsetMax() const
{
    LayoutGroup::ArrangePending();
    return _anchoredPosition + Vector2::Scale(_sizeDelta, Vector2::One() - _pivot);
}

void RectTransform::SetOffsetMax(Vector2 offset)
{
    const Vector2 offsetMin = OffsetMin();
    _sizeDelta = offset - offsetMin;
    _anchoredPosition = offsetMin + Vector2::Scale(_sizeDelta, _pivot);
    Resized();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size)
{
    LayoutGroup::ArrangePending();
    const Vector2 parentSize = ParentRect().Size();
    Vector2 sizeDelta = _sizeDelta;
    if (axis == 0) {
        // Solves the size formula of GetRect for the delta. In a parent 400 wide with anchors at
        // 0.25 and 0.75 the span is 200, so a wanted width of 150 needs a delta of -50.
        sizeDelta.x = size - parentSize.x * (_anchorMax.x - _anchorMin.x);
    } else {
        sizeDelta.y = size - parentSize.y * (_anchorMax.y - _anchorMin.y);
    }
    SetSizeDelta(sizeDelta);
}

Rect RectTransform::GetRect() const
{
    LayoutGroup::ArrangePending();
    // During a running arrangement ArrangePending returns at once, so a marked group on this
    // object is handled here by itself.
    if (LayoutGroup* layout = _childLayout.Get()) {
        // A group that fits this rectangle to its content sizes it before anyone reads it.
        layout->EnsureArranged();
    }
    if (!_rectKnown) {
        const Vector2 parentSize = ParentRect().Size();
        const Vector2 size = Vector2::Scale(parentSize, _anchorMax - _anchorMin) + _sizeDelta;
        // Puts the pivot at the origin: size (200, 100) with pivot (0.5, 0) starts at (-100, 0).
        const Vector2 min = -Vector2::Scale(size, _pivot);
        _rect = {min.x, min.y, size.x, size.y};
        _rectKnown = true;
    }
    return _rect;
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
    LayoutGroup::ArrangePending();
    // While groups arrange, a parent may still be resized by its own group: work the position out afresh.
    if (LayoutGroup::_arrangingPending) {
        return WorkOutLocalPosition();
    }
    if (!_positionKnown) {
        _position = WorkOutLocalPosition();
        _positionKnown = true;
    }
    return _position;
}

Vector3 RectTransform::WorkOutLocalPosition() const
{
    const Vector2 position = AnchorReference() + _anchoredPosition;
    return {position.x, position.y, _z};
}

void RectTransform::SetLocalPosition(Vector3 position)
{
    // Arranging first settles the parent's rectangle and this one's anchors, on which the
    // subtraction below depends.
    LayoutGroup::ArrangePending();
    const Vector2 anchored = position.XY() - AnchorReference();
    if (anchored == _anchoredPosition && position.z == _z) {
        return;
    }
    _anchoredPosition = anchored;
    _z = position.z;
    Moved();
}

Rect RectTransform::ParentRect() const
{
    const RectTransform* parent = ParentRectTransform();
    // With an empty parent rectangle the anchors add nothing, and the size is the size delta
    // alone.
    return parent ? parent->GetRect() : Rect();
}

const RectTransform* RectTransform::ParentRectTransform() const
{
    const Transform* above = Parent().Get();
    return above ? above->AsRectTransform() : nullptr;
}

Vector2 RectTransform::AnchorReference() const
{
    const Rect parent = ParentRect();
    // The pivot picks the point between the two anchors. With anchors 0 and 1 and pivot 0.25, the
    // reference lies a quarter of the way across the parent: at -100 for a parent running from
    // -200 to 200.
    const Vector2 anchor = _anchorMin + Vector2::Scale(_anchorMax - _anchorMin, _pivot);
    return parent.Min() + Vector2::Scale(parent.Size(), anchor);
}

void RectTransform::PlaceByLayout(Vector2 anchor, Vector2 sizeDelta, Vector2 anchoredPosition)
{
    // Without this check each arrangement would mark the parent's group and the child's own group
    // again, and the rounds in ArrangeMarked would not settle.
    if (_anchorMin == anchor && _anchorMax == anchor && _sizeDelta == sizeDelta && _anchoredPosition == anchoredPosition) {
        return;
    }
    _anchorMin = anchor;
    _anchorMax = anchor;
    _sizeDelta = sizeDelta;
    _anchoredPosition = anchoredPosition;
    Resized();
}

void RectTransform::OnParentChanged()
{
    Resized();
}

void RectTransform::OnPlacementChanged()
{
    Moved();
}

void RectTransform::OnChildrenChanged()
{
    // A child added, removed or reordered changes what the group on this object has to place.
    MarkOwnLayoutDirty();
}

void RectTransform::OnEnable()
{
    MarkParentLayoutDirty();
}

void RectTransform::OnDisable()
{
    MarkParentLayoutDirty();
}

void RectTransform::MarkParentLayoutDirty() const
{
    if (const RectTransform* parent = ParentRectTransform()) {
        parent->MarkOwnLayoutDirty();
    }
}

void RectTransform::Resized()
{
    ForgetRect();
    // ForgetRect returns early when nothing was cached, so the mark must also be set here.
    MarkOwnLayoutDirty();
    Moved();
}

void RectTransform::Moved()
{
    ForgetPosition();
    // The group on the parent decides where this rectangle sits, so it has to run again after a
    // change from outside.
    if (const RectTransform* parent = ParentRectTransform()) {
        parent->MarkOwnLayoutDirty();
    }
}

// A forgotten rectangle has forgotten ones below it, and their positions: working one out needs its parent's first.
void RectTransform::ForgetRect()
{
    if (!_rectKnown && !_positionKnown) {
        return;
    }
    _rectKnown = false;
    ForgetPosition();
    MarkOwnLayoutDirty();
    for (int i = 0; i < ChildCount(); ++i) {
        // A child that is no rectangle ends the descent: rectangles below it see an empty parent,
        // so their size does not depend on this one.
        if (auto* rect = TypeMatch<RectTransform>::Cast(GetChild(i).Get())) {
            rect->ForgetRect();
        }
    }
}

void RectTransform::ForgetPosition()
{
    _positionKnown = false;
    PlacementChanged();
}

void RectTransform::MarkOwnLayoutDirty() const
{
    if (LayoutGroup* layout = _childLayout.Get()) {
        layout->SetLayoutDirty();
    }
}

} // namespace Engine
