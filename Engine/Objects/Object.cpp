/*
 * Gives each object a life flag that its destructor clears, and passes the static destroy calls on
 * to the registry unless the target is already dead.
 */
#include "Engine/Objects/Object.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/ObjectRegistry.h"

namespace Engine {

Object::Object() : _life(std::make_shared<ObjectLife>()) {}

Object::~Object() { _life->alive = false; }

void Object::Destroy(const Ref<Object>& target)
{
    if (Object* object = target.Get()) {
        ObjectRegistry::Get().QueueDestroy(*object);
    }
}

void Object::DestroyImmediate(const Ref<Object>& target)
{
    if (Object* object = target.Get()) {
        ObjectRegistry::Get().DestroyImmediate(*object);
    }
}

void Object::DontDestroyOnLoad(const Ref<Object>& target)
{
    Ref<GameObject> object = RefCast<GameObject>(target);
    // The first cast comes out empty for a component, so its owner is taken here.
    if (Ref<Component> component = RefCast<Component>(target)) {
        object = component->GetGameObject();
    }
    if (!object) {
        return;
    }
    // Going up to the root means that naming a child keeps its ancestors and siblings too.
    Ref<GameObject> root = object->GetTransform()->Root()->GetGameObject();
    root->SetSceneRecursive(ObjectRegistry::PersistentSceneId);
}

} // namespace Engine
