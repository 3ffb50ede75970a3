#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Base/Vector3.h"

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

// Where a popup sits: under its layer, centred on a world point, pivot and anchors on its middle.
class PopupRect {
public:
    static void CentreAt(const Engine::Ref<Engine::GameObject>& popup, const Engine::Ref<Engine::RectTransform>& parentLayer,
                         Engine::Vector2 size, Engine::Vector3 worldPos);
};

} // namespace Kelvaro::Effects
