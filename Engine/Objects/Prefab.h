#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/Transform.h"

#include <functional>
#include <utility>

namespace Engine {

// A template of an object tree, set in the scene: a builder that makes one fresh copy of it, the same
// way a scene builder makes its objects.
class Prefab {
public:
    using Builder = std::function<Ref<GameObject>()>;

    Prefab() = default;
    explicit Prefab(Builder builder) : _builder(std::move(builder)) {}

    explicit operator bool() const { return static_cast<bool>(_builder); }

    // A new copy as the last child of parent, keeping its local placement; empty without a builder.
    Ref<GameObject> Instantiate(const Ref<Transform>& parent) const;

private:
    Builder _builder;
};

} // namespace Engine
