#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Base/Vector3.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Engine {

class RectTransform;

// Placement of a GameObject and its place in the hierarchy. Every GameObject has exactly one
// transform, always its first component.
//
// Placement is a 2D affine map from local to parent space: scale, then rotate about z
// (degrees, counter-clockwise), then translate by the local position. z passes through scaled
// and offset. A layer with its own placement model (a UI rectangle) derives from Transform and
// overrides LocalToParent / ParentToLocal (and, if it derives the local position from other
// values, LocalPosition / SetLocalPosition); world queries are built from those.
//
// Replacing the transform: `object->AddComponent<Derived>()` with a Derived of Transform
// swaps the object's transform for a new Derived, keeping its parent, its children (in order)
// and its local position, rotation and scale. The old transform is destroyed at once, so Refs
// to it read false; take a fresh GetTransform() afterwards.
class Transform : public Component {
public:
    const Ref<Transform>& Parent() const { return _parent; }
    // Re-parents (nullptr: to the root). With worldPositionStays the world position, rotation
    // and scale are kept and the local values change; otherwise the local values are kept.
    // Parenting under itself or one of its descendants is refused with an error log.
    void SetParent(const Ref<Transform>& parent, bool worldPositionStays = true);
    Ref<Transform> Root() const;
    bool IsChildOf(const Ref<Transform>& ancestor) const;

    int ChildCount() const { return static_cast<int>(_children.size()); }
    // The child at an index, empty when out of range. The handle lives in the list of children: copy it to keep it
    // across a change of that list.
    const Ref<Transform>& GetChild(int index) const;
    // The first direct child with this name, empty when none.
    Ref<Transform> Find(std::string_view name) const;
    // Index among the parent's children; 0 for a root.
    int GetSiblingIndex() const;
    // Moves within the parent's children (clamped to the valid range); no effect on a root.
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();

    virtual Vector3 LocalPosition() const { return _localPosition; }
    virtual void SetLocalPosition(Vector3 position);
    float LocalRotationZ() const { return _localRotationZ; }
    void SetLocalRotationZ(float degrees);
    Vector3 LocalScale() const { return _localScale; }
    void SetLocalScale(Vector3 scale);

    // World position of the local origin.
    Vector3 Position() const;
    void SetPosition(Vector3 position);
    // Sum of the z rotations up to the root, in degrees.
    float WorldRotationZ() const;
    // Product of the scales up to the root (exact while no rotated parent scales unevenly).
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;

    // One step of the placement map: this transform's local space to its parent's space and
    // back. A zero scale axis maps back to 0 rather than to infinity.
    virtual Vector3 LocalToParent(Vector3 localPoint) const;
    virtual Vector3 ParentToLocal(Vector3 parentPoint) const;

    // This transform as a UI rectangle, or null: a cheap test for the walks made every frame.
    virtual const RectTransform* AsRectTransform() const { return nullptr; }

    // Takes a new value, never seen before, whenever this object gains or loses a component or this
    // transform's children change (added, removed, moved among themselves); walks that keep what they
    // found between frames look at it again then.
    std::uint64_t StructureStamp() const { return _structureStamp; }
    // Takes a new value whenever the map to the parent's space may have changed; walks that keep a node's
    // placement between frames work it out again then.
    std::uint64_t PlacementStamp() const { return _placementStamp; }

protected:
    // Called after the parent changed (the hierarchy is already updated).
    virtual void OnParentChanged() {}
    // Called after the local position, rotation or scale changed.
    virtual void OnPlacementChanged() {}
    // Called after a child was added, removed or moved among its siblings.
    virtual void OnChildrenChanged() {}
    // A layer that derives the local position from other values calls this whenever that position may change.
    void PlacementChanged() { _placementStamp = ++_lastStructureStamp; }

private:
    friend class GameObject;
    friend class ObjectRegistry;

    void DetachFromParent();
    // Its list of children changed.
    void ChildrenChanged();
    void StructureChanged() { _structureStamp = ++_lastStructureStamp; }
    // Takes over the hierarchy links and local values of the transform it replaces.
    void TakePlaceOf(Transform& previous);

    Ref<Transform> _parent;
    std::vector<Ref<Transform>> _children;
    Vector3 _localPosition;
    float _localRotationZ = 0.0f;
    Vector3 _localScale = Vector3::One();
    std::uint64_t _structureStamp = ++_lastStructureStamp;
    std::uint64_t _placementStamp = ++_lastStructureStamp;

    static inline std::uint64_t _lastStructureStamp = 0;
};

} // namespace Engine
