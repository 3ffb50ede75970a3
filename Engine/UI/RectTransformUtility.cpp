/*
 * Converts between world, screen and rectangle-local points, using world units as pixels when
 * there is no camera. The hit test builds on the local conversion and fails whenever that does.
 */
#include "Engine/UI/RectTransformUtility.h"

#include <cmath>

namespace Engine {

namespace {

// A zero x or y scale at any level up to the root leaves the transform without an inverse, so the
// ancestors are checked too.
bool IsCollapsed(const Transform& transform)
{
    for (Ref<Transform> level(const_cast<Transform*>(&transform)); level; level = level->Parent()) {
        const Vector3 scale = level->LocalScale();
        if (scale.x == 0.0f || scale.y == 0.0f) {
            return true;
        }
    }
    return false;
}

} // namespace

Vector2 RectTransformUtility::WorldToScreenPoint(const Ref<Camera>& camera, Vector3 world)
{
    return camera ? camera->WorldToScreenPoint(world) : world.XY();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const Ref<RectTransform>& rect, Vector2 screenPoint,
                                                              const Ref<Camera>& camera, Vector2& local)
{
    if (!rect || IsCollapsed(*rect)) {
        return false;
    }
    const Vector3 world = camera ? camera->ScreenToWorldPoint(screenPoint) : Vector3(screenPoint.x, screenPoint.y, 0.0f);
    local = rect->InverseTransformPoint(world).XY();
    // Extreme scales can still produce infinity or NaN; local has already been written by then,
    // even when the result is false.
    return std::isfinite(local.x) && std::isfinite(local.y);
}

bool RectTransformUtility::RectangleContainsScreenPoint(const Ref<RectTransform>& rect, Vector2 screenPoint, const Ref<Camera>& camera)
{
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rect, screenPoint, camera, local) && rect->GetRect().Contains(local);
}

} // namespace Engine
