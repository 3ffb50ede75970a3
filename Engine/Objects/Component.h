#pragma once

#include "Engine/Objects/Object.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

class GameObject;
class Transform;

// Base of all behaviour attached to a GameObject. Subclasses override the lifecycle steps they
// need; the engine calls them in this order:
//   Awake      once, inside AddComponent (for objects built by a scene builder: once the
//              builder has finished; for an inactive object: when it first becomes active)
//   OnEnable   each time the component becomes enabled while its object is active
//   Start      once, at the start of the first frame after it was enabled, so every
//              component added before that frame has woken; before its first Update;
//              skipped (and kept due) while the component is disabled
//   Update / LateUpdate  every frame while enabled and active in the hierarchy
//   OnDisable  each time it stops being enabled-and-active, including before OnDestroy
//   OnDestroy  once, when the component or its object is destroyed (only if it woke)
// OnApplicationPause and OnApplicationQuit reach every component that has woken, including
// disabled ones and those on inactive objects. An exception thrown by a step is logged and the
// engine goes on with the next component. A component that does not override Update or LateUpdate
// runs the base step once, which tells the frame loop to pass it by from then on.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    const Ref<GameObject>& GetGameObject() const { return _gameObject; }
    const Ref<Transform>& GetTransform() const;
    const std::string& Name() const;

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled, and its object is active in the hierarchy.
    bool IsActiveAndEnabled() const;

    // Shortcuts to the same queries on this component's object.
    template <typename T>
    Ref<T> GetComponent() const;
    template <typename T>
    std::vector<Ref<T>> GetComponents() const;
    template <typename T>
    Ref<T> GetComponentInChildren(bool includeInactive = false) const;
    template <typename T>
    std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const;
    template <typename T>
    Ref<T> GetComponentInParent() const;

    // Starts a routine hosted by this component; its first step runs inside this call. Refused
    // with an error log (and an empty handle) when the object is inactive. Every routine of the
    // host stops where it stands when the object is deactivated or destroyed; disabling only
    // the component leaves them running.
    RoutineHandle StartRoutine(Routine routine);
    // Stops one routine; a finished or empty handle is a no-op.
    void StopRoutine(const RoutineHandle& routine);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { _takesUpdate = false; }
    virtual void LateUpdate() { _takesLateUpdate = false; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class ObjectRegistry;
    friend class RoutineScheduler;

    // Wake if due, then enable if enabled; called when the component may have become live.
    void Activate();
    // Disable if it was enabled-and-active; called when the object leaves the active hierarchy.
    void Deactivate();
    void RunStart();
    void RunUpdate();
    void RunLateUpdate();
    void RunDestroyStep();
    void RunApplicationPause(bool paused);
    void RunApplicationQuit();
    // Runs one lifecycle step, logging what it throws.
    template <typename Step>
    void Invoke(Step&& step, const char* stepName);
    void EnableNow();
    void DisableNow();
    bool TakesFrameSteps() const;

    Ref<GameObject> _gameObject;
    std::vector<std::shared_ptr<RoutineState>> _routines;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _startQueued = false;
    bool _live = false;
    bool _destroyStepDone = false;
    bool _beingDestroyed = false;
    bool _takesUpdate = true;
    bool _takesLateUpdate = true;
};

} // namespace Engine

#include "Engine/Objects/GameObject.h"
