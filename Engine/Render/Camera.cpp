#include "Engine/Render/Camera.h"

#include "Engine/Screen.h"
#include "Engine/Transform.h"

#include <algorithm>

namespace Engine {

namespace {

Vector2 ScreenCentre() { return {Screen::Width() * 0.5f, Screen::Height() * 0.5f}; }

} // namespace

float Camera::PixelsPerUnit() const
{
    return static_cast<float>(std::max(1, Screen::Height())) / (2.0f * std::max(orthographicSize, 1e-6f));
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const
{
    const Vector3 relative = world - GetTransform()->Position();
    return ScreenCentre() + relative.XY() * PixelsPerUnit();
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const
{
    const Vector3 eye = GetTransform()->Position();
    const Vector2 world = eye.XY() + (screen - ScreenCentre()) / PixelsPerUnit();
    return {world.x, world.y, eye.z};
}

} // namespace Engine
