#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Base/Vector3.h"

namespace Engine {

// An orthographic camera looking down -z at its transform's x and y: the screen's height shows
// 2 * orthographicSize world units, centred on the camera.
class Camera : public Component {
public:
    static constexpr Color DefaultBackground = Color(0.05f, 0.04f, 0.12f, 1.0f);

    // Set in the scene.
    float orthographicSize = 5.0f;
    Color backgroundColor = DefaultBackground;

    // The camera enabled first among those enabled now, without searching the scene each frame.
    static Ref<Camera> FirstEnabled();

    float PixelsPerUnit() const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector2 screen) const;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Engine
