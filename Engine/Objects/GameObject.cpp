/*
 * Owns an object's components and carries changes of its active state down the hierarchy. Create
 * attaches a transform before anything else, and the code here relies on slot 0 of _components
 * holding it. SetActive changes the object's own flag, and RefreshActiveInHierarchy then works out
 * the effective one, runs the component steps and goes on to the children. Slots of dead
 * components may be null until CompactComponents removes them, so walks over the list test each
 * slot.
 */
#include "Engine/Objects/GameObject.h"

#include "Engine/Objects/ObjectRegistry.h"

#include <algorithm>

namespace Engine {

GameObject::GameObject(std::string name) : _name(std::move(name)) {}

// Newest first, so the transform every other component may lean on goes last.
GameObject::~GameObject()
{
    // Done by hand because the vector's own destructor leaves the order unspecified.
    while (!_components.empty()) {
        _components.pop_back();
    }
}

Ref<GameObject> GameObject::Create(std::string name)
{
    Ref<GameObject> object = ObjectRegistry::Get().Adopt(std::unique_ptr<GameObject>(new GameObject(std::move(name))));
    auto transform = std::make_unique<Transform>();
    // Set before Attach, which can activate components and so run code that asks for the
    // transform.
    object->_transform = Ref<Transform>(transform.get());
    object->Attach(std::move(transform));
    return object;
}

Ref<GameObject> GameObject::Find(std::string_view name)
{
    Ref<GameObject> found;
    VisitAllObjects([&](GameObject& object) {
        // The visit cannot be cut short, so the test of found keeps the first match.
        if (!found && object._activeInHierarchy && object._name == name) {
            found = Ref<GameObject>(&object);
        }
    });
    return found;
}

void GameObject::SetActive(bool active)
{
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveInHierarchy();
}

std::vector<Ref<Component>> GameObject::AllComponents() const
{
    // A snapshot of Refs: callers run code that may destroy components, and test each Ref before
    // using it.
    std::vector<Ref<Component>> components;
    components.reserve(_components.size());
    for (const auto& component : _components) {
        if (component) {
            components.emplace_back(component.get());
        }
    }
    return components;
}

bool GameObject::VisitHierarchy(bool includeInactive, const std::function<bool(Component&)>& visit) const
{
    if (!includeInactive && !_activeInHierarchy) {
        // True means go on: this branch is skipped, but the siblings after it are still visited. A
        // false from visit is passed up and ends the whole walk.
        return true;
    }
    for (const Ref<Component>& component : AllComponents()) {
        if (component && !visit(*component)) {
            return false;
        }
    }
    const Transform& transform = *GetTransform();
    for (const Ref<Transform>& child : transform._children) {
        if (child && !child->GetGameObject()->VisitHierarchy(includeInactive, visit)) {
            return false;
        }
    }
    return true;
}

void GameObject::VisitSelfAndAncestors(const std::function<bool(const GameObject&)>& visit) const
{
    for (Ref<Transform> level = GetTransform(); level; level = level->Parent()) {
        if (!visit(*level->GetGameObject())) {
            return;
        }
    }
}

void GameObject::VisitAllObjects(const std::function<void(GameObject&)>& visit)
{
    ObjectRegistry::Get().VisitObjects(visit);
}

void GameObject::Attach(std::unique_ptr<Component> component)
{
    Component& attached = *component;
    attached._gameObject = Ref<GameObject>(this);
    _components.push_back(std::move(component));
    // Must follow the push: when the first component is attached, slot 0 is that very transform.
    ComponentsChanged();
    MayTakeFrameSteps();
    if (_activeInHierarchy) {
        attached.Activate();
    }
}

void GameObject::ReplaceTransform(std::unique_ptr<Transform> transform)
{
    Transform& previous = static_cast<Transform&>(*_components.front());
    transform->_gameObject = Ref<GameObject>(this);
    // Needs the old transform alive, so it comes before the assignment that destroys it.
    transform->TakePlaceOf(previous);
    Transform& replacement = *transform;
    // The old transform dies here, so every Ref to it reads false from now on.
    _components.front() = std::move(transform);
    _transform = Ref<Transform>(&replacement);
    MayTakeFrameSteps();
    if (_activeInHierarchy) {
        replacement.Activate();
    }
}

void GameObject::MayTakeFrameSteps()
{
    // Both are raised without looking at the new component, since only running its steps shows
    // whether it overrides them.
    _mayTakeUpdate = true;
    _mayTakeLateUpdate = true;
}

void GameObject::ComponentsChanged()
{
    static_cast<Transform&>(*_components.front()).StructureChanged();
}

void GameObject::RefreshActiveInHierarchy()
{
    const Ref<Transform> parent = GetTransform()->Parent();
    // Uses the parent's stored flag, so a parent must be updated before its children. An object
    // with its own flag on under an inactive parent gets false.
    const bool active = _activeSelf && (!parent || parent->GetGameObject()->_activeInHierarchy);
    // The descendants depend on this object only through this value, so when it stays the same the
    // walk can end here.
    if (active == _activeInHierarchy) {
        return;
    }
    // Stored before the steps run, because Activate and StartRoutine read it.
    _activeInHierarchy = active;
    const Ref<GameObject> self(this);
    for (const Ref<Component>& component : AllComponents()) {
        // A step may have destroyed the object or flipped its state again; the newer change wins.
        if (!self || _activeInHierarchy != active) {
            return;
        }
        if (component) {
            active ? component->Activate() : component->Deactivate();
        }
    }
    // Copied because steps run below may change the child list. Each child reads this object's
    // flag afresh, so a flip made during an earlier child's steps is respected.
    const std::vector<Ref<Transform>> children = GetTransform()->_children;
    for (const Ref<Transform>& child : children) {
        if (child) {
            child->GetGameObject()->RefreshActiveInHierarchy();
        }
    }
}

void GameObject::SetSceneRecursive(int sceneId)
{
    _sceneId = sceneId;
    // Inactive children are included, so the whole subtree carries one scene id.
    for (const Ref<Transform>& child : GetTransform()->_children) {
        if (child) {
            child->GetGameObject()->SetSceneRecursive(sceneId);
        }
    }
}

void GameObject::CompactComponents()
{
    // Keeps the order of the remaining components, so the transform stays first. Slots shift, so
    // this must not run while a loop is walking _components.
    std::erase_if(_components, [](const std::unique_ptr<Component>& component) { return component == nullptr; });
    _hasDeadComponentSlots = false;
}

} // namespace Engine
