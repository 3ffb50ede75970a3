/*
 * Converts between world units and screen pixels around the camera's position. Enabled cameras sit
 * in a shared list, appended on enable and pruned on disable, so its first live entry is the one
 * enabled longest.
 */
#include "Engine/Render/Camera.h"

#include "Engine/Loop/Screen.h"
#include "Engine/Objects/Transform.h"

#include <algorithm>
#include <vector>

namespace Engine {

namespace {

Vector2 ScreenCentre() { return {Screen::Width() * 0.5f, Screen::Height() * 0.5f}; }

// In the order they were enabled.
std::vector<Ref<Camera>>& EnabledCameras()
{
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

} // namespace

Ref<Camera> Camera::FirstEnabled()
{
    for (const Ref<Camera>& camera : EnabledCameras()) {
        if (camera) {
            return camera;
        }
    }
    return {};
}

void Camera::OnEnable()
{
    EnabledCameras().emplace_back(this);
}

void Camera::OnDisable()
{
    // Also drops handles that have become empty.
    std::erase_if(EnabledCameras(), [this](const Ref<Camera>& camera) { return !camera || camera == this; });
}

float Camera::PixelsPerUnit() const
{
    // A height of 960 and a size of 5 give 96 pixels per unit. Both lower bounds keep the result
    // above zero, since ScreenToWorldPoint divides by it.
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
