#pragma once

#include "Engine/Base/Rect.h"
#include "Engine/Objects/Transform.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Base/Vector3.h"

#include <array>

namespace Engine {

class LayoutGroup;

// A UI rectangle placed inside its parent's rectangle. Anchors are fractions of the parent rectangle; the
// rectangle's size is the anchors' span plus sizeDelta; the pivot (a fraction of the own rectangle) sits at
// the anchor reference point plus anchoredPosition. Local position is derived from these values, so a parent
// that changes size moves its anchored children at once. A parent without a rectangle counts as an empty
// rectangle at its origin. Layout groups with pending work arrange before any value is read.
//
// The rectangle and the local position are kept once worked out and made again only after they, the parent's
// rectangle or the layout group changed them: a change marks the rectangles below it and the layout groups that
// depend on it.
class RectTransform : public Transform {
public:
    Vector2 AnchorMin() const;
    void SetAnchorMin(Vector2 anchor);
    Vector2 AnchorMax() const;
    void SetAnchorMax(Vector2 anchor);
    Vector2 Pivot() const;
    void SetPivot(Vector2 pivot);
    Vector2 SizeDelta() const;
    void SetSizeDelta(Vector2 size);
    Vector2 AnchoredPosition() const;
    void SetAnchoredPosition(Vector2 position);
    // Lower-left and upper-right corners relative to the anchors; setting one keeps the other corner fixed.
    Vector2 OffsetMin() const;
    void SetOffsetMin(Vector2 offset);
    Vector2 OffsetMax() const;
    void SetOffsetMax(Vector2 offset);
    // Sets the size along one axis (0 = x, 1 = y) whatever the anchors, keeping the pivot in place.
    void SetSizeWithCurrentAnchors(int axis, float size);

    // The rectangle in its own local space: the pivot is the origin.
    Rect GetRect() const;
    // Corners in the order lower-left, upper-left, upper-right, lower-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    std::array<Vector3, 4> GetWorldCorners() const;

    const RectTransform* AsRectTransform() const override { return this; }
    Vector3 LocalPosition() const override;
    void SetLocalPosition(Vector3 position) override;

    // The parent's rectangle in the parent's local space (empty at the origin without a rectangle parent).
    Rect ParentRect() const;

protected:
    void OnParentChanged() override;
    void OnPlacementChanged() override;
    void OnChildrenChanged() override;
    // A child that shows or hides takes or gives back its place in the parent's layout.
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class LayoutGroup;

    const RectTransform* ParentRectTransform() const;
    Vector2 AnchorReference() const;
    Vector3 WorkOutLocalPosition() const;
    // A layout group's placement: changes nothing (and invalidates nothing) when the values are already set.
    void PlaceByLayout(Vector2 anchor, Vector2 sizeDelta, Vector2 anchoredPosition);
    // The rectangle itself changed: it and the rectangles below are made again, and the groups that use it arrange.
    void Resized();
    // Only where the rectangle sits changed: the group that places it arranges again.
    void Moved();
    void ForgetRect();
    void ForgetPosition();
    void MarkOwnLayoutDirty() const;
    void MarkParentLayoutDirty() const;

    Vector2 _anchorMin{0.5f, 0.5f};
    Vector2 _anchorMax{0.5f, 0.5f};
    Vector2 _pivot{0.5f, 0.5f};
    Vector2 _sizeDelta{100.0f, 100.0f};
    Vector2 _anchoredPosition;
    float _z = 0.0f;
    // The enabled layout group on this object, which arranges its children.
    Ref<LayoutGroup> _childLayout;
    mutable Rect _rect;
    mutable bool _rectKnown = false;
    // The local position depends on the parent's rectangle: it is forgotten with it.
    mutable Vector3 _position;
    mutable bool _positionKnown = false;
};

} // namespace Engine
