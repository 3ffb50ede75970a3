#pragma once

#include "Engine/Render/Camera.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Base/Vector3.h"

namespace Engine {

// Conversions between world points, screen points (pixels, x right, y up from the bottom) and UI
// rectangles. A camera that is none stands for a canvas drawn straight over the screen, where world
// units are screen pixels.
class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const Ref<Camera>& camera, Vector3 world);
    // False (and local unchanged) when the rectangle is gone or collapsed to a line.
    static bool ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint, const Ref<Camera>& camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(const Ref<RectTransform>& rect, Vector2 screenPoint, const Ref<Camera>& camera);
};

} // namespace Engine
