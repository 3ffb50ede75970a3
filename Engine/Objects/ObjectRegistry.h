#pragma once

#include "Engine/Objects/Ref.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class Component;
class GameObject;

// Owns every GameObject and runs their per-frame steps. Engine-internal: game code goes through
// GameObject, Object and SceneManager.
//
// Objects live in creation order. A destroyed object leaves an empty slot that is compacted
// away at the end of the frame, so the per-frame walks never see their vector reshaped.
class ObjectRegistry {
public:
    static constexpr int PersistentSceneId = 0;

    static ObjectRegistry& Get();

    Ref<GameObject> Adopt(std::unique_ptr<GameObject> object);

    // Between these calls (a scene builder runs) components are added without waking; the end
    // call wakes and enables every component still asleep on an active object, in creation
    // order. New objects belong to `sceneId`.
    void BeginSceneBuild(int sceneId);
    void EndSceneBuild();
    bool IsWakeDeferred() const { return _building; }

    void QueueStart(Component& component);
    void QueueDestroy(Object& target);

    // Frame steps, in the order the frame loop calls them.
    void RunStarts();
    void RunUpdates();
    void RunLateUpdates();
    void FlushDestroys();

    void DestroyImmediate(Object& target);
    // Destroys every object not marked to survive scene loads.
    void DestroySceneObjects();
    // Destroys everything and forgets pending work (engine reset and shutdown).
    void DestroyAll();

    void BroadcastApplicationPause(bool paused);
    void BroadcastApplicationQuit();

    void VisitObjects(const std::function<void(GameObject&)>& visit) const;
    std::size_t LiveObjectCount() const;

private:
    ObjectRegistry() = default;

    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void MarkSubtreePendingDestroy(GameObject& object);
    void MarkSubtreeBeingDestroyed(GameObject& object);
    void DisableSubtree(GameObject& object);
    void RunDestroyStepsOfSubtree(GameObject& object);
    void ReleaseSubtree(GameObject& object);
    // Runs one frame step on every component of the active objects that may take it, and marks the objects
    // none of whose components takes it, so later frames pass them by.
    template <bool GameObject::*MayTake, bool Component::*Takes, typename Step>
    void RunFrameStep(Step step);
    void Compact();

    std::vector<std::unique_ptr<GameObject>> _objects;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Object>> _pendingDestroy;
    int _activeSceneId = 1;
    bool _building = false;
    bool _hasEmptySlots = false;
    mutable int _walkDepth = 0;
};

} // namespace Engine
