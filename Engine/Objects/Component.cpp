/*
 * Turns changes of the enabled flag and of the object's active state into lifecycle steps, with
 * flags that decide which step is due. Activate wakes the component and then enables it;
 * SetEnabled and Deactivate meet it in EnableNow and DisableNow, where _live pairs each OnDisable
 * with an earlier OnEnable. The first enable queues Start with the registry, and updates wait
 * until Start has run.
 */
#include "Engine/Objects/Component.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"
#include "Engine/Objects/ObjectRegistry.h"
#include "Engine/Routines/RoutineScheduler.h"
#include "Engine/Objects/Transform.h"

#include <exception>
#include <string>

namespace Engine {

// Routines never outlive their host, even one freed without the destroy steps.
Component::~Component() { StopAllRoutines(); }

// Callers set their once-only flags before calling this, so an Awake or Start that throws counts
// as done and is not retried.
template <typename Step>
void Component::Invoke(Step&& step, const char* stepName)
{
    try {
        step();
    } catch (const std::exception& error) {
        Log::Error(std::string(stepName) + " of '" + Name() + "' threw: " + error.what());
    } catch (...) {
        Log::Error(std::string(stepName) + " of '" + Name() + "' threw an unknown exception");
    }
}

const std::string& Component::Name() const
{
    static const std::string detached;
    GameObject* object = _gameObject.Get();
    return object != nullptr ? object->Name() : detached;
}

void Component::SetEnabled(bool enabled)
{
    if (_enabled == enabled) {
        return;
    }
    _enabled = enabled;
    // Only the flag changes here; Activate reads it when the component wakes or its object becomes
    // active.
    if (!_awoken || !_gameObject || !_gameObject->ActiveInHierarchy()) {
        return;
    }
    if (enabled) {
        EnableNow();
    } else {
        DisableNow();
    }
}

bool Component::IsActiveAndEnabled() const
{
    return _enabled && _gameObject && _gameObject->ActiveInHierarchy();
}

void Component::Activate()
{
    if (!_awoken) {
        // Returning before _awoken is set keeps the wake due for a later Activate.
        if (ObjectRegistry::Get().IsWakeDeferred()) {
            return;
        }
        _awoken = true;
        Invoke([this] { Awake(); }, "Awake");
    }
    // Checked after Awake, which may have disabled the component or deactivated its object.
    if (IsActiveAndEnabled()) {
        EnableNow();
    }
}

void Component::Deactivate()
{
    DisableNow();
    StopAllRoutines();
}

RoutineHandle Component::StartRoutine(Routine routine)
{
    if (!_gameObject || !_gameObject->ActiveInHierarchy()) {
        Log::Error("Cannot start a routine on '" + Name() + "': its object is inactive");
        return {};
    }
    return RoutineScheduler::Get().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& routine) { RoutineScheduler::Get().Stop(routine.State()); }

void Component::StopAllRoutines()
{
    // Walks a copy, so the loop stays valid if stopping a routine changes _routines.
    for (const std::shared_ptr<RoutineState>& routine : std::vector(_routines)) {
        RoutineScheduler::Get().Stop(routine);
    }
}

void Component::EnableNow()
{
    // A component on its way out gets no new lifecycle steps.
    if (_live || IsPendingDestroy()) {
        return;
    }
    // Set before the step, so that disabling from inside OnEnable still runs OnDisable; the check
    // below then queues no start.
    _live = true;
    Invoke([this] { OnEnable(); }, "OnEnable");
    if (!_started && _live) {
        ObjectRegistry::Get().QueueStart(*this);
    }
}

void Component::DisableNow()
{
    if (!_live) {
        return;
    }
    // Cleared first, so a nested disable cannot run OnDisable twice.
    _live = false;
    Invoke([this] { OnDisable(); }, "OnDisable");
}

bool Component::TakesFrameSteps() const { return _live && !IsPendingDestroy(); }

void Component::RunStart()
{
    // A component disabled since it was queued leaves _started false, and its next EnableNow
    // queues it again.
    if (_started || !TakesFrameSteps()) {
        return;
    }
    _started = true;
    Invoke([this] { Start(); }, "Start");
}

void Component::RunUpdate()
{
    // The base Update clears _takesUpdate, so an override that calls it gets no further updates.
    if (_takesUpdate && _started && TakesFrameSteps()) {
        Invoke([this] { Update(); }, "Update");
    }
}

void Component::RunLateUpdate()
{
    if (_takesLateUpdate && _started && TakesFrameSteps()) {
        Invoke([this] { LateUpdate(); }, "LateUpdate");
    }
}

void Component::RunDestroyStep()
{
    if (!_awoken || _destroyStepDone) {
        return;
    }
    _destroyStepDone = true;
    Invoke([this] { OnDestroy(); }, "OnDestroy");
}

void Component::RunApplicationPause(bool paused)
{
    if (!_awoken) {
        return;
    }
    Invoke([this, paused] { OnApplicationPause(paused); }, "OnApplicationPause");
}

void Component::RunApplicationQuit()
{
    if (_awoken) {
        Invoke([this] { OnApplicationQuit(); }, "OnApplicationQuit");
    }
}


} // namespace Engine
