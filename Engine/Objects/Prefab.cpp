/*
 * Builds a fresh copy on each call and reparents it only when both copy and parent are alive.
 */
#include "Engine/Objects/Prefab.h"

namespace Engine {

Ref<GameObject> Prefab::Instantiate(const Ref<Transform>& parent) const
{
    if (!_builder) {
        return {};
    }
    Ref<GameObject> copy = _builder();
    if (copy && parent) {
        copy->GetTransform()->SetParent(parent, false);
    }
    return copy;
}

} // namespace Engine
