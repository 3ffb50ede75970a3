#pragma once

#include "Engine/Objects/Object.h"
#include "Engine/Objects/TypeMatch.h"

#include <cassert>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>

namespace Engine {

// A weak handle to an engine object (a GameObject or a Component). It shares the object's
// liveness flag, so it reads false from the moment the object is destroyed, whoever destroyed
// it. Dereferencing a dead Ref is a programming error: debug builds assert.
//
// Made from a live object's pointer (`Ref<Hud> self = this;`), from another Ref of a derived
// type, or empty. Two Refs compare equal when they name the same live object; every dead or
// empty Ref equals nullptr, as a destroyed object reads as absent everywhere.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target)
    {
        if (target != nullptr) {
            _life = static_cast<const Object*>(target)->_life;
            _target = target;
        }
    }
    template <typename U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : _life(other._life), _target(other._target)
    {
    }

    bool IsAlive() const { return _life != nullptr && _life->alive; }
    explicit operator bool() const { return IsAlive(); }

    // The target while it lives, else nullptr. Use the pointer within the current call only.
    T* Get() const { return IsAlive() ? _target : nullptr; }
    T* operator->() const
    {
        assert(IsAlive() && "dereferenced a Ref whose object was destroyed");
        return _target;
    }
    T& operator*() const { return *operator->(); }

    void Reset()
    {
        _life.reset();
        _target = nullptr;
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a.IsAlive(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    template <typename U>
    friend class Ref;
    template <typename To, typename From>
    friend Ref<To> RefCast(const Ref<From>& from);

    std::shared_ptr<const ObjectLife> _life;
    T* _target = nullptr;
};

// Down- or cross-cast of a handle: empty when the target is dead or not a To.
template <typename To, typename From>
Ref<To> RefCast(const Ref<From>& from)
{
    Ref<To> result;
    if (To* target = TypeMatch<To>::Cast(from.Get())) {
        result._life = from._life;
        result._target = target;
    }
    return result;
}

} // namespace Engine

// Hashes by the target's address, so a Ref can key an unordered container while it lives.
template <typename T>
struct std::hash<Engine::Ref<T>> {
    std::size_t operator()(const Engine::Ref<T>& ref) const noexcept { return std::hash<const T*>()(ref.Get()); }
};
