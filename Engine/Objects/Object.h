#pragma once

#include "Engine/Objects/ObjectLife.h"

#include <memory>

namespace Engine {

template <typename T>
class Ref;

// Base of every engine object that can be destroyed and referred to through a Ref.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Destroy() was called: the object still lives until the end of the frame, but it takes no
    // further lifecycle steps except disable and destroy. Layouts skip such objects.
    bool IsPendingDestroy() const { return _pendingDestroy; }

    // Destroys the object (with a GameObject, its children too) at the end of the frame.
    // A dead or empty target, or one already pending, is ignored.
    static void Destroy(const Ref<Object>& target);
    // Destroys at once. For tests and tools; game code uses Destroy.
    static void DestroyImmediate(const Ref<Object>& target);
    // Keeps the target's root object (a component's object for a component) and everything
    // under it alive across scene loads.
    static void DontDestroyOnLoad(const Ref<Object>& target);

private:
    template <typename T>
    friend class Ref;
    friend class ObjectRegistry;

    std::shared_ptr<ObjectLife> _life;
    bool _pendingDestroy = false;
};

} // namespace Engine
