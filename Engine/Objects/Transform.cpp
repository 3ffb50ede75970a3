/*
 * Maps points between local and world space by walking the parent chain one step at a time, and
 * keeps parent and child links in agreement. The point queries are built from LocalToParent and
 * ParentToLocal, so a derived placement model changes them by overriding those two. The local
 * setters store the value, take a new placement stamp, then call OnPlacementChanged; a parent
 * whose child list changes goes through ChildrenChanged, which does the same for the structure
 * stamp. World values are not cached, so each query costs the depth of the hierarchy.
 */
#include "Engine/Objects/Transform.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace Engine {

namespace {

constexpr float DegreesToRadians = std::numbers::pi_v<float> / 180.0f;

// Division that maps a zero divisor to 0, so a collapsed axis never yields infinities.
float SafeDivide(float value, float divisor) { return divisor == 0.0f ? 0.0f : value / divisor; }

// Works per axis: (6, 4, 1) divided by (2, 0, 1) gives (3, 0, 1).
Vector3 SafeDivide(Vector3 value, Vector3 divisor)
{
    return {SafeDivide(value.x, divisor.x), SafeDivide(value.y, divisor.y), SafeDivide(value.z, divisor.z)};
}

} // namespace

void Transform::SetParent(const Ref<Transform>& parent, bool worldPositionStays)
{
    if (parent == _parent) {
        return;
    }
    // IsChildOf also counts the transform itself, so one test refuses both cases. A cycle would
    // make the upward walks endless.
    if (parent && parent->IsChildOf(Ref<Transform>(this))) {
        Log::Error("Cannot parent '" + Name() + "' under itself or one of its children");
        return;
    }
    // Read while the old parent is still linked; after the detach these would give different
    // values.
    const Vector3 worldPosition = Position();
    const float worldRotation = WorldRotationZ();
    const Vector3 worldScale = LossyScale();

    DetachFromParent();
    _parent = parent;
    GameObject& object = *GetGameObject();
    if (parent) {
        parent->_children.emplace_back(this);
        parent->ChildrenChanged();
        // The whole subtree takes the new parent's scene; a move to the root leaves the scene id
        // as it was.
        object.SetSceneRecursive(parent->GetGameObject()->_sceneId);
    }
    if (worldPositionStays) {
        PlacementChanged();
        // A world rotation of 90 under a parent at 30 becomes 60. Rotation and scale are set
        // before SetPosition, because an overridden LocalToParent may use them to place the
        // origin.
        _localRotationZ = worldRotation - (parent ? parent->WorldRotationZ() : 0.0f);
        // World scale 6 under a parent scale of 2 becomes 3; under a collapsed parent axis it
        // becomes 0.
        _localScale = parent ? SafeDivide(worldScale, parent->LossyScale()) : worldScale;
        SetPosition(worldPosition);
    }
    OnParentChanged();
    object.RefreshActiveInHierarchy();
}

Ref<Transform> Transform::Root() const
{
    Ref<Transform> level(const_cast<Transform*>(this));
    while (level->_parent) {
        level = level->_parent;
    }
    return level;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::IsChildOf(const Ref<Transform>& ancestor) const
{
    for (const Transform* level = this; level != nullptr; level = level->_parent.Get()) {
        if (ancestor == level) {
            return true;
        }
    }
    return false;
}

const Ref<Transform>& Transform::GetChild(int index) const
{
    // A static empty handle, because the result is a reference and must outlive the call.
    static const Ref<Transform> none;
    if (index < 0 || index >= ChildCount()) {
        return none;
    }
    return _children[static_cast<std::size_t>(index)];
}

Ref<Transform> Transform::Find(std::string_view name) const
{
    for (const Ref<Transform>& child : _children) {
        if (child && child->Name() == name) {
            return child;
        }
    }
    return {};
}

int Transform::GetSiblingIndex() const
{
    if (!_parent) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    const auto found = std::find(siblings.begin(), siblings.end(), Ref<Transform>(const_cast<Transform*>(this)));
    return static_cast<int>(found - siblings.begin());
}

void Transform::SetSiblingIndex(int index)
{
    if (!_parent) {
        return;
    }
    auto& siblings = _parent->_children;
    const int last = static_cast<int>(siblings.size()) - 1;
    const int from = GetSiblingIndex();
    // The target is the final index: moving A to 2 in A B C D erases it to B C D, then inserts it
    // to give B C A D.
    const int to = std::clamp(index, 0, last);
    // Staying in place changes nothing, so the walks that keep what they found need not look again.
    if (from == to) {
        return;
    }
    // The handle is copied first, since the erase destroys the list's own.
    Ref<Transform> self = siblings[static_cast<std::size_t>(from)];
    siblings.erase(siblings.begin() + from);
    siblings.insert(siblings.begin() + to, std::move(self));
    _parent->ChildrenChanged();
}

// Relies on SetSiblingIndex clamping to the last index.
void Transform::SetAsLastSibling() { SetSiblingIndex(std::numeric_limits<int>::max()); }

void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// Unlike rotation and scale, an equal value still takes a new stamp and calls the hook.
void Transform::SetLocalPosition(Vector3 position)
{
    _localPosition = position;
    PlacementChanged();
    OnPlacementChanged();
}

void Transform::SetLocalRotationZ(float degrees)
{
    if (degrees == _localRotationZ) {
        return;
    }
    _localRotationZ = degrees;
    PlacementChanged();
    OnPlacementChanged();
}

void Transform::SetLocalScale(Vector3 scale)
{
    if (scale == _localScale) {
        return;
    }
    _localScale = scale;
    PlacementChanged();
    OnPlacementChanged();
}

Vector3 Transform::Position() const { return TransformPoint(Vector3::Zero()); }

void Transform::SetPosition(Vector3 position)
{
    // Moves the local origin onto the point, whatever placement model a derived transform uses.
    const Vector3 target = _parent ? _parent->InverseTransformPoint(position) : position;
    // Shifts by the gap between the target and where the origin lands now. With the parent at x 10
    // and scale 2, world x 14 is target 2; from local x 5 that is 5 + (2 - 5) = 2.
    SetLocalPosition(LocalPosition() + (target - LocalToParent(Vector3::Zero())));
}

// The sum is not wrapped: 270 under 180 reads 450.
float Transform::WorldRotationZ() const
{
    return _localRotationZ + (_parent ? _parent->WorldRotationZ() : 0.0f);
}

Vector3 Transform::LossyScale() const
{
    return _parent ? Vector3::Scale(_localScale, _parent->LossyScale()) : _localScale;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const
{
    const Vector3 inParent = LocalToParent(localPoint);
    return _parent ? _parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const
{
    // The parent chain is undone first, from the root down, and this transform's own step last.
    return ParentToLocal(_parent ? _parent->InverseTransformPoint(worldPoint) : worldPoint);
}

// With scale 2, rotation 90 and position (5, 5), the point (1, 0) scales to (2, 0), turns to (0,
// 2) and lands at (5, 7).
Vector3 Transform::LocalToParent(Vector3 localPoint) const
{
    const float radians = _localRotationZ * DegreesToRadians;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const Vector3 scaled = Vector3::Scale(localPoint, _localScale);
    return Vector3(scaled.x * cosine - scaled.y * sine, scaled.x * sine + scaled.y * cosine, scaled.z) + LocalPosition();
}

// Undoes LocalToParent in reverse order: subtract the position, turn by the negative angle, divide
// by the scale. (5, 7) in the example there goes back to (1, 0).
Vector3 Transform::ParentToLocal(Vector3 parentPoint) const
{
    const float radians = _localRotationZ * DegreesToRadians;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    const Vector3 offset = parentPoint - LocalPosition();
    const Vector3 unrotated(offset.x * cosine + offset.y * sine, -offset.x * sine + offset.y * cosine, offset.z);
    return SafeDivide(unrotated, _localScale);
}

void Transform::DetachFromParent()
{
    if (Transform* parent = _parent.Get()) {
        std::erase(parent->_children, Ref<Transform>(this));
        parent->ChildrenChanged();
    }
    _parent.Reset();
}

void Transform::ChildrenChanged()
{
    StructureChanged();
    OnChildrenChanged();
}

void Transform::TakePlaceOf(Transform& previous)
{
    _parent = previous._parent;
    if (Transform* parent = _parent.Get()) {
        // Replacing the handle in place keeps the sibling index.
        std::replace(parent->_children.begin(), parent->_children.end(), Ref<Transform>(&previous), Ref<Transform>(this));
        parent->ChildrenChanged();
    }
    _children = std::move(previous._children);
    for (const Ref<Transform>& child : _children) {
        child->_parent = Ref<Transform>(this);
        child->OnParentChanged();
    }
    _localPosition = previous._localPosition;
    _localRotationZ = previous._localRotationZ;
    _localScale = previous._localScale;
    // Without links, the old transform can be detached later without touching its successor's
    // parent or children.
    previous._parent.Reset();
    previous._children.clear();
}

} // namespace Engine
