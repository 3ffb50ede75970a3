/*
 * Owns the game objects in one vector and drives them through waking, starts, updates and
 * destruction. Destruction is either queued, with the pending flag set at once and the work left
 * to FlushDestroys, or immediate; both paths run the disable and destroy steps before a slot is
 * emptied. Emptied slots stay in place until Compact finds no walk and no scene build under way,
 * so index loops keep their position while callbacks create or destroy objects. The work lists
 * hold Refs, so entries whose target died in the meantime are skipped.
 */
#include "Engine/Objects/ObjectRegistry.h"

#include "Engine/Objects/Component.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"
#include "Engine/Objects/Transform.h"

#include <algorithm>

namespace Engine {

namespace {

// Counts a walk over the object vector, during which slots are emptied but never removed.
class WalkGuard {
public:
    // A counter rather than a flag, because walks nest: a callback in one walk may start another,
    // and compaction has to wait for the outermost to end.
    explicit WalkGuard(int& depth) : _depth(depth) { ++_depth; }
    ~WalkGuard() { --_depth; }
    WalkGuard(const WalkGuard&) = delete;
    WalkGuard& operator=(const WalkGuard&) = delete;

private:
    int& _depth;
};

// Copies the handles up front, so a visit that reparents or destroys children does not disturb the
// caller's loop; a child destroyed meanwhile reads false there.
std::vector<Ref<GameObject>> Children(const GameObject& object)
{
    std::vector<Ref<GameObject>> children;
    const Ref<Transform> transform = object.GetTransform();
    for (int i = 0; i < transform->ChildCount(); ++i) {
        children.push_back(transform->GetChild(i)->GetGameObject());
    }
    return children;
}

// Visits the object, then its descendants depth first; each object's children are read after its visit.
void VisitSubtree(GameObject& object, const std::function<void(GameObject&)>& visit)
{
    visit(object);
    for (const Ref<GameObject>& child : Children(object)) {
        if (child) {
            VisitSubtree(*child, visit);
        }
    }
}

// A component that an earlier visit destroyed is skipped.
void ForEachLiveComponent(const GameObject& object, const std::function<void(Component&)>& visit)
{
    for (const Ref<Component>& component : object.AllComponents()) {
        if (component) {
            visit(*component);
        }
    }
}

} // namespace

ObjectRegistry& ObjectRegistry::Get()
{
    // Never destroyed: objects outliving main() must not run their destructors after the
    // services they use are gone. The engine tears objects down itself at shutdown.
    static ObjectRegistry& registry = *new ObjectRegistry();
    return registry;
}

Ref<GameObject> ObjectRegistry::Adopt(std::unique_ptr<GameObject> object)
{
    object->_sceneId = _activeSceneId;
    // The index that push_back is about to give the object. ReleaseSubtree finds the owning
    // pointer through it, so it must match the position in the vector at all times.
    object->_slot = _objects.size();
    Ref<GameObject> adopted(object.get());
    _objects.push_back(std::move(object));
    return adopted;
}

void ObjectRegistry::BeginSceneBuild(int sceneId)
{
    _activeSceneId = sceneId;
    _building = true;
}

void ObjectRegistry::EndSceneBuild()
{
    // Cleared before the walk, so IsWakeDeferred already reads false for components that the
    // Activate calls below add.
    _building = false;
    // Every object, not only the new scene's: the builder may have added components to
    // persistent objects, or marked new ones to survive.
    WalkGuard walk(_walkDepth);
    // The size is read again on each turn, so objects created by an Activate call are reached in
    // this same pass.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject* object = _objects[i].get();
        if (object == nullptr || !object->_activeInHierarchy) {
            continue;
        }
        for (const Ref<Component>& component : object->AllComponents()) {
            if (component && object->_activeInHierarchy) {
                component->Activate();
            }
        }
    }
}

void ObjectRegistry::QueueStart(Component& component)
{
    if (!component._startQueued) {
        component._startQueued = true;
        _pendingStart.emplace_back(&component);
    }
}

void ObjectRegistry::QueueDestroy(Object& target)
{
    // Queueing an object flags its whole subtree, so a later request for one of its children or
    // components adds no second entry.
    if (target._pendingDestroy) {
        return;
    }
    _pendingDestroy.emplace_back(&target);
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        MarkSubtreePendingDestroy(*object);
    } else {
        target._pendingDestroy = true;
    }
}

void ObjectRegistry::MarkSubtreePendingDestroy(GameObject& object)
{
    VisitSubtree(object, [](GameObject& node) {
        node._pendingDestroy = true;
        ForEachLiveComponent(node, [](Component& component) { component._pendingDestroy = true; });
    });
}

void ObjectRegistry::RunStarts()
{
    // Starts may add components whose starts are due too: they run in this same pass.
    while (!_pendingStart.empty()) {
        // The batch is moved out so that starts queued by RunStart go into the emptied member and
        // cannot invalidate this loop; the outer loop takes them as the next batch.
        const std::vector<Ref<Component>> due = std::move(_pendingStart);
        _pendingStart.clear();
        for (const Ref<Component>& component : due) {
            if (Component* live = component.Get()) {
                // Cleared before the call, as QueueStart would otherwise ignore a request made
                // during the start.
                live->_startQueued = false;
                live->RunStart();
            }
        }
    }
}

// The two member pointers choose the flag pair, so updates and late updates share one loop.
// Component flags are read after the step: with false, true, false among three components the
// object keeps its flag, while with three times false it loses it and the next frame's walk passes
// it by at the first test.
template <bool GameObject::*MayTake, bool Component::*Takes, typename Step>
void ObjectRegistry::RunFrameStep(Step step)
{
    WalkGuard walk(_walkDepth);
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        GameObject* object = _objects[i].get();
        if (object == nullptr || !object->_activeInHierarchy || !(object->*MayTake)) {
            continue;
        }
        bool anyTakes = false;
        bool objectLives = true;
        // The count is read afresh, so components added by a step are stepped in this pass as
        // well.
        for (std::size_t k = 0; k < object->_components.size(); ++k) {
            Component* component = object->_components[k].get();
            if (component != nullptr) {
                step(*component);
            }
            // The step destroyed its own object: its slot is empty now.
            if (_objects[i].get() != object) {
                objectLives = false;
                break;
            }
            // A component that destroyed itself has left its slot empty.
            if (component != nullptr && object->_components[k].get() == component) {
                anyTakes = anyTakes || component->*Takes;
            }
        }
        // Once the slot has been emptied the object pointer dangles, so objectLives guards the
        // write.
        if (objectLives && !anyTakes) {
            object->*MayTake = false;
        }
    }
}

void ObjectRegistry::RunUpdates()
{
    RunFrameStep<&GameObject::_mayTakeUpdate, &Component::_takesUpdate>([](Component& component) { component.RunUpdate(); });
}

void ObjectRegistry::RunLateUpdates()
{
    RunFrameStep<&GameObject::_mayTakeLateUpdate, &Component::_takesLateUpdate>(
        [](Component& component) { component.RunLateUpdate(); });
}

void ObjectRegistry::FlushDestroys()
{
    // Destroy steps may queue further targets; looping until the list is empty lets those go in
    // the same flush.
    while (!_pendingDestroy.empty()) {
        const std::vector<Ref<Object>> due = std::move(_pendingDestroy);
        _pendingDestroy.clear();
        for (const Ref<Object>& target : due) {
            if (Object* live = target.Get()) {
                DestroyImmediate(*live);
            }
        }
    }
    // Needed even when nothing was queued: slots emptied by an immediate destroy during a walk
    // could not be compacted then.
    Compact();
}

void ObjectRegistry::DestroyImmediate(Object& target)
{
    if (auto* object = dynamic_cast<GameObject*>(&target)) {
        DestroyObjectNow(*object);
    } else if (auto* component = dynamic_cast<Component*>(&target)) {
        // The child and parent walks here go through each object's transform, so it may only go
        // together with its object.
        if (dynamic_cast<Transform*>(component) != nullptr) {
            Log::Error("A transform cannot be destroyed on its own; destroy its object ('" + component->Name() + "')");
            return;
        }
        DestroyComponentNow(*component);
    }
    Compact();
}

void ObjectRegistry::DestroyObjectNow(GameObject& object)
{
    // A disable or destroy step may ask again for this object or one below it. The flag is set on
    // the whole subtree before any step runs, so such a call ends here.
    if (object._beingDestroyed) {
        return;
    }
    MarkSubtreePendingDestroy(object);
    MarkSubtreeBeingDestroyed(object);
    const Ref<GameObject> self(&object);
    // Every node is disabled before the first destroy step runs, and every destroy step runs
    // before anything is released, so a parent's destroy step can still reach its children.
    DisableSubtree(object);
    RunDestroyStepsOfSubtree(object);
    if (self) {
        // Only the top node needs unhooking, since its parent survives; the nodes below are
        // released along with it.
        object.GetTransform()->DetachFromParent();
        ReleaseSubtree(object);
    }
}

void ObjectRegistry::MarkSubtreeBeingDestroyed(GameObject& object)
{
    VisitSubtree(object, [](GameObject& node) { node._beingDestroyed = true; });
}

void ObjectRegistry::DisableSubtree(GameObject& object)
{
    VisitSubtree(object, [](GameObject& node) {
        // Cleared before the components are told, so an EndSceneBuild walk that has reached this
        // node activates no more of its components.
        node._activeInHierarchy = false;
        ForEachLiveComponent(node, [](Component& component) { component.Deactivate(); });
    });
}

void ObjectRegistry::RunDestroyStepsOfSubtree(GameObject& object)
{
    VisitSubtree(object, [](GameObject& node) {
        ForEachLiveComponent(node, [](Component& component) { component.RunDestroyStep(); });
    });
}

void ObjectRegistry::ReleaseSubtree(GameObject& object)
{
    // Children go first because they are found through this object's transform, which dies with
    // it.
    for (const Ref<GameObject>& child : Children(object)) {
        if (child) {
            ReleaseSubtree(*child);
        }
    }
    // This destroys the object, so the reference must not be used afterwards.
    _objects[object._slot].reset();
    _hasEmptySlots = true;
}

void ObjectRegistry::DestroyComponentNow(Component& component)
{
    if (component._beingDestroyed) {
        return;
    }
    // Set before the steps below, so a step that destroys the same component again returns at the
    // check above.
    component._beingDestroyed = true;
    component._pendingDestroy = true;
    const Ref<Component> self(&component);
    component.Deactivate();
    component.RunDestroyStep();
    GameObject* object = component._gameObject.Get();
    if (!self || object == nullptr) {
        return;
    }
    // The slot is emptied but not erased, because RunFrameStep may be indexing this very list.
    for (auto& slot : object->_components) {
        if (slot.get() == &component) {
            slot.reset();
        }
    }
    object->_hasDeadComponentSlots = true;
    // Component slots count too: without this flag Compact would return early and never reach
    // CompactComponents.
    _hasEmptySlots = true;
    object->ComponentsChanged();
}

void ObjectRegistry::DestroySceneObjects()
{
    // Roots are collected first and destroyed after the walk. With A (scene 2), B under A, and a
    // root C with the persistent id 0, only A is listed: B goes with A, and C stays.
    std::vector<Ref<GameObject>> doomed;
    VisitObjects([&](GameObject& object) {
        if (object._sceneId != PersistentSceneId && !object.GetTransform()->Parent()) {
            doomed.emplace_back(&object);
        }
    });
    for (const Ref<GameObject>& object : doomed) {
        if (object) {
            DestroyObjectNow(*object);
        }
    }
    Compact();
}

void ObjectRegistry::DestroyAll()
{
    // Destroy steps may create objects; a few rounds catch those too.
    constexpr int Rounds = 4;
    for (int round = 0; round < Rounds && LiveObjectCount() > 0; ++round) {
        std::vector<Ref<GameObject>> roots;
        VisitObjects([&](GameObject& object) {
            if (!object.GetTransform()->Parent()) {
                roots.emplace_back(&object);
            }
        });
        for (const Ref<GameObject>& root : roots) {
            if (root) {
                DestroyObjectNow(*root);
            }
        }
    }
    // Cleared after the rounds, since the destroy steps themselves may have queued more work.
    _pendingStart.clear();
    _pendingDestroy.clear();
    // Gives 0 + 1 = 1, the value the member starts with.
    _activeSceneId = PersistentSceneId + 1;
    _building = false;
    Compact();
}

void ObjectRegistry::BroadcastApplicationPause(bool paused)
{
    VisitObjects([paused](GameObject& object) {
        ForEachLiveComponent(object, [paused](Component& component) { component.RunApplicationPause(paused); });
    });
}

void ObjectRegistry::BroadcastApplicationQuit()
{
    VisitObjects([](GameObject& object) {
        ForEachLiveComponent(object, [](Component& component) { component.RunApplicationQuit(); });
    });
}

void ObjectRegistry::VisitObjects(const std::function<void(GameObject&)>& visit) const
{
    // The guard changes the depth even in this const method, which is why the counter is mutable.
    WalkGuard walk(_walkDepth);
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        if (GameObject* object = _objects[i].get()) {
            visit(*object);
        }
    }
}

std::size_t ObjectRegistry::LiveObjectCount() const
{
    return static_cast<std::size_t>(std::count_if(_objects.begin(), _objects.end(), [](const auto& object) { return object != nullptr; }));
}

void ObjectRegistry::Compact()
{
    // The empty-slot flag stays set on this return, so a later call does the work.
    if (_walkDepth > 0 || _building || !_hasEmptySlots) {
        return;
    }
    std::erase_if(_objects, [](const std::unique_ptr<GameObject>& object) { return object == nullptr; });
    // Erasing shifts later objects down: from A, empty, C, object C moves from index 2 to 1.
    // Without renumbering, ReleaseSubtree would reset another object's entry.
    for (std::size_t i = 0; i < _objects.size(); ++i) {
        _objects[i]->_slot = i;
        if (_objects[i]->_hasDeadComponentSlots) {
            _objects[i]->CompactComponents();
        }
    }
    _hasEmptySlots = false;
}

} // namespace Engine
