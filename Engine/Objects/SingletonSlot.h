#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Object.h"
#include "Engine/Objects/Ref.h"

#include <string>
#include <utility>

namespace Engine {

// The one live instance of a component type. The first component to claim the slot holds it;
// a later copy destroys its own object, so a scene that brings a second copy of a service keeps
// the first. A destroyed holder frees the slot by itself, as the handle reads false.
template <typename T>
class SingletonSlot {
public:
    Ref<T> Get() const { return _instance; }

    // True when `self` holds the slot; false when another live instance does, in which case
    // self's object has been scheduled for destruction.
    bool Claim(T& self)
    {
        if (_instance && _instance.Get() != &self) {
            Object::Destroy(self.GetGameObject());
            return false;
        }
        _instance = &self;
        return true;
    }

    // A persistent service's claim on waking: as Claim, and the holder's object then survives scene changes.
    bool ClaimPersistent(T& self)
    {
        if (!Claim(self)) {
            return false;
        }
        Object::DontDestroyOnLoad(self.GetGameObject());
        return true;
    }

    // A persistent service's start-up: unless the slot is held, a new object of that name gets the
    // component, which claims the slot as it wakes, and survives scene changes.
    void CreatePersistent(std::string objectName) const
    {
        if (_instance) {
            return;
        }
        Ref<GameObject> host = GameObject::Create(std::move(objectName));
        host->template AddComponent<T>();
        Object::DontDestroyOnLoad(host);
    }

    // Lets a holder give the slot up early, before its own destruction completes.
    void Release(const T& self)
    {
        if (_instance.Get() == &self) {
            _instance.Reset();
        }
    }

private:
    Ref<T> _instance;
};

} // namespace Engine
