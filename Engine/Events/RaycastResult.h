#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Render/Camera.h"

namespace Engine {

class Graphic;

// One graphic under a screen point.
struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Camera> eventCamera;
};

} // namespace Engine
