#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Object.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Transform.h"
#include "Engine/Objects/TypeMatch.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

namespace Engine {

// A named object in a scene: a transform, an own active flag, and components. The engine owns
// every GameObject (the scene it belongs to); game code holds Refs.
//
// A component type may name companions that must be on the same object:
//     using RequiredComponents = std::tuple<RectTransform>;
// AddComponent adds any that are missing first (a Transform-derived one replaces the plain
// transform).
class GameObject final : public Object {
public:
    ~GameObject() override;

    // Creates an active, empty object at the root of the active scene.
    static Ref<GameObject> Create(std::string name);
    // Creates it with the given components, added in order.
    template <typename First, typename... Rest>
    static Ref<GameObject> Create(std::string name);

    // The first active object with this name across the loaded scenes, empty when none.
    static Ref<GameObject> Find(std::string_view name);
    // Every live component of type T in the loaded scenes, in creation order.
    template <typename T>
    static std::vector<Ref<T>> FindObjectsOfType(bool includeInactive = false);
    template <typename T>
    static Ref<T> FindObjectOfType(bool includeInactive = false);

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Always its first component; replacing the transform updates the handle in place.
    const Ref<Transform>& GetTransform() const { return _transform; }

    // Adds a component; its Awake (and OnEnable) run inside this call when the object is
    // active (while a scene builder runs: once the builder has finished). Several components of
    // one type may be added. A Transform-derived type replaces the object's transform instead
    // (see Transform); when the transform already is one, that one is returned.
    template <typename T, typename... Args>
    Ref<T> AddComponent(Args&&... args);
    template <typename T>
    Ref<T> GetComponent() const;
    template <typename T>
    std::vector<Ref<T>> GetComponents() const;
    // Searches this object, then its descendants depth first.
    template <typename T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    // Searches this object, then each ancestor up to the root.
    template <typename T>
    Ref<T> GetComponentInParent() const;

    // Live components in order, the transform first.
    std::vector<Ref<Component>> AllComponents() const;
    // Calls visit(Component&) for each of them without making a list; visit must not add or remove components.
    template <typename Visit>
    void ForEachComponent(Visit&& visit) const
    {
        for (const auto& component : _components) {
            if (component) {
                visit(*component);
            }
        }
    }

private:
    friend class Object;
    friend class Component;
    friend class Transform;
    friend class ObjectRegistry;

    explicit GameObject(std::string name);

    // Visits the live components of this object and then of its descendants, depth first,
    // skipping inactive objects unless includeInactive, until `visit` returns false.
    bool VisitHierarchy(bool includeInactive, const std::function<bool(Component&)>& visit) const;
    // Visits this object and then each ancestor up to the root, until `visit` returns false.
    void VisitSelfAndAncestors(const std::function<bool(const GameObject&)>& visit) const;
    static void VisitAllObjects(const std::function<void(GameObject&)>& visit);

    template <typename T, typename... Args>
    Ref<T> AddTransform(Args&&... args);
    template <typename T>
    void AddRequiredComponents();
    // The tuple type only lists the companions; no tuple is ever made.
    template <typename... Required>
    void AddMissing(std::tuple<Required...>*);
    void Attach(std::unique_ptr<Component> component);
    void ReplaceTransform(std::unique_ptr<Transform> transform);
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(int sceneId);
    void CompactComponents();
    // Its list of components changed.
    void ComponentsChanged();
    // A component came that the frame loop has not yet seen pass Update or LateUpdate by.
    void MayTakeFrameSteps();

    std::string _name;
    std::vector<std::unique_ptr<Component>> _components;
    Ref<Transform> _transform;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _hasDeadComponentSlots = false;
    int _sceneId = 0;
    std::size_t _slot = 0;
    bool _beingDestroyed = false;
    // False once every component has shown it does not override the step; a new component sets them again.
    bool _mayTakeUpdate = true;
    bool _mayTakeLateUpdate = true;
};

template <typename T>
concept TransformType = std::is_base_of_v<Transform, T>;

template <typename First, typename... Rest>
Ref<GameObject> GameObject::Create(std::string name)
{
    Ref<GameObject> object = Create(std::move(name));
    object->AddComponent<First>();
    (object->AddComponent<Rest>(), ...);
    return object;
}

template <typename T>
std::vector<Ref<T>> GameObject::FindObjectsOfType(bool includeInactive)
{
    std::vector<Ref<T>> found;
    VisitAllObjects([&](GameObject& object) {
        if (!includeInactive && !object._activeInHierarchy) {
            return;
        }
        for (const auto& component : object._components) {
            if (T* match = TypeMatch<T>::Cast(component.get())) {
                found.emplace_back(match);
            }
        }
    });
    return found;
}

template <typename T>
Ref<T> GameObject::FindObjectOfType(bool includeInactive)
{
    std::vector<Ref<T>> found = FindObjectsOfType<T>(includeInactive);
    return found.empty() ? Ref<T>() : found.front();
}

template <typename T, typename... Args>
Ref<T> GameObject::AddComponent(Args&&... args)
{
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    if constexpr (TransformType<T>) {
        return AddTransform<T>(std::forward<Args>(args)...);
    } else {
        AddRequiredComponents<T>();
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        // Taken before attaching: Awake may already destroy the component.
        Ref<T> added(component.get());
        Attach(std::move(component));
        return added;
    }
}

template <typename T, typename... Args>
Ref<T> GameObject::AddTransform(Args&&... args)
{
    if (Ref<T> existing = GetComponent<T>()) {
        return existing;
    }
    auto transform = std::make_unique<T>(std::forward<Args>(args)...);
    Ref<T> added(transform.get());
    ReplaceTransform(std::move(transform));
    return added;
}

template <typename T>
void GameObject::AddRequiredComponents()
{
    if constexpr (requires { typename T::RequiredComponents; }) {
        AddMissing(static_cast<typename T::RequiredComponents*>(nullptr));
    }
}

template <typename... Required>
void GameObject::AddMissing(std::tuple<Required...>*)
{
    ((GetComponent<Required>() ? void() : void(AddComponent<Required>())), ...);
}

template <typename T>
Ref<T> GameObject::GetComponent() const
{
    for (const auto& component : _components) {
        if (T* match = TypeMatch<T>::Cast(component.get())) {
            return Ref<T>(match);
        }
    }
    return {};
}

template <typename T>
std::vector<Ref<T>> GameObject::GetComponents() const
{
    std::vector<Ref<T>> found;
    for (const auto& component : _components) {
        if (T* match = TypeMatch<T>::Cast(component.get())) {
            found.emplace_back(match);
        }
    }
    return found;
}

template <typename T>
Ref<T> GameObject::GetComponentInChildren(bool includeInactive) const
{
    Ref<T> found;
    VisitHierarchy(includeInactive, [&](Component& component) {
        if (T* match = TypeMatch<T>::Cast(&component)) {
            found = Ref<T>(match);
        }
        return !found;
    });
    return found;
}

template <typename T>
std::vector<Ref<T>> GameObject::GetComponentsInChildren(bool includeInactive) const
{
    std::vector<Ref<T>> found;
    VisitHierarchy(includeInactive, [&](Component& component) {
        if (T* match = TypeMatch<T>::Cast(&component)) {
            found.emplace_back(match);
        }
        return true;
    });
    return found;
}

template <typename T>
Ref<T> GameObject::GetComponentInParent() const
{
    Ref<T> found;
    VisitSelfAndAncestors([&](const GameObject& object) {
        found = object.GetComponent<T>();
        return !found;
    });
    return found;
}

template <typename T>
Ref<T> Component::GetComponent() const
{
    return _gameObject->GetComponent<T>();
}

template <typename T>
std::vector<Ref<T>> Component::GetComponents() const
{
    return _gameObject->GetComponents<T>();
}

template <typename T>
Ref<T> Component::GetComponentInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentInChildren<T>(includeInactive);
}

template <typename T>
std::vector<Ref<T>> Component::GetComponentsInChildren(bool includeInactive) const
{
    return _gameObject->GetComponentsInChildren<T>(includeInactive);
}

template <typename T>
Ref<T> Component::GetComponentInParent() const
{
    return _gameObject->GetComponentInParent<T>();
}

// Inline: the per-frame walks ask for it once per graphic.
inline const Ref<Transform>& Component::GetTransform() const
{
    static const Ref<Transform> detached;
    const GameObject* object = _gameObject.Get();
    return object != nullptr ? object->GetTransform() : detached;
}

} // namespace Engine
