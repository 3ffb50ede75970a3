/*
 * Fits root canvases into the screen below the reserved band and keeps the shared list of enabled
 * canvases that gives their draw order. OnEnable enters a canvas with a fresh serial and OnDisable
 * takes it out; RootCanvasesInDrawOrder filters and sorts that list for fitting and drawing. A
 * nested canvas is not fitted itself and takes its scale and camera from its root.
 */
#include "Engine/UI/Canvas.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Loop/Screen.h"

#include <algorithm>

namespace Engine {

namespace {

std::vector<Ref<Canvas>>& EnabledCanvases()
{
    static std::vector<Ref<Canvas>> canvases;
    return canvases;
}

std::uint64_t NextEnableSerial()
{
    static std::uint64_t next = 1;
    return next++;
}

float& ReservedTopPixels()
{
    static float pixels = 0.0f;
    return pixels;
}

// The part of the screen root canvases fit into: all of it but the reserved top band.
Vector2 ScreenSize()
{
    // Both sides stay at least one pixel, even when the band is taller than the window, so the
    // scale factor never reaches zero and FitToScreen can divide by it.
    const float height = static_cast<float>(std::max(1, Screen::Height()));
    return {static_cast<float>(std::max(1, Screen::Width())), std::max(1.0f, height - ReservedTopPixels())};
}

} // namespace

bool Canvas::IsRootCanvas() const
{
    Ref<Transform> parent = GetTransform()->Parent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Ref<Canvas> Canvas::RootCanvas() const
{
    Ref<Canvas> root(const_cast<Canvas*>(this));
    // The climb goes on past the first canvas found, so the last one kept is the outermost.
    for (Ref<Transform> level = GetTransform()->Parent(); level; level = level->Parent()) {
        if (Ref<Canvas> above = level->GetComponent<Canvas>()) {
            root = above;
        }
    }
    return root;
}

float Canvas::ScaleFactor() const
{
    if (!IsRootCanvas()) {
        return RootCanvas()->ScaleFactor();
    }
    const Vector2 screen = ScreenSize();
    const float byWidth = screen.x / std::max(1.0f, referenceResolution.x);
    const float byHeight = screen.y / std::max(1.0f, referenceResolution.y);
    // The smaller ratio lets the whole reference fit: 1080 by 2400 against 1080 by 1920 gives 1
    // and 1.25, so the scale is 1 and the spare height goes to the canvas.
    return std::min(byWidth, byHeight);
}

Ref<Camera> Canvas::EventCamera() const
{
    Ref<Canvas> root = RootCanvas();
    return root->renderMode == RenderMode::ScreenSpaceCamera ? root->worldCamera : Ref<Camera>();
}

Affine2D Canvas::WorldToScreen() const
{
    Ref<Camera> camera = EventCamera();
    if (!camera) {
        return Affine2D::Identity();
    }
    const Vector2 origin = camera->WorldToScreenPoint(Vector3::Zero());
    const float pixelsPerUnit = camera->PixelsPerUnit();
    // A world point is scaled by the pixels per unit, then shifted to the pixel where the world
    // origin lands.
    return {pixelsPerUnit, 0.0f, 0.0f, pixelsPerUnit, origin.x, origin.y};
}

void Canvas::FitToScreen()
{
    if (!IsRootCanvas()) {
        return;
    }
    Ref<RectTransform> rect = RefCast<RectTransform>(GetTransform());
    if (!rect) {
        return;
    }
    const Vector2 screen = ScreenSize();
    const float scale = ScaleFactor();
    Vector2 centre = screen * 0.5f;
    float unitsPerPixel = 1.0f;
    if (Ref<Camera> camera = EventCamera()) {
        centre = camera->ScreenToWorldPoint(centre).XY();
        unitsPerPixel = 1.0f / camera->PixelsPerUnit();
    }
    rect->SetAnchorMin(Vector2::Zero());
    rect->SetAnchorMax(Vector2::Zero());
    rect->SetPivot({0.5f, 0.5f});
    // Size times local scale gives the screen back: 540 by 960 pixels at scale 0.5 make a 1080 by
    // 1920 rectangle, and a camera with 100 pixels per unit lowers the local scale to 0.005.
    rect->SetSizeDelta(screen / scale);
    rect->SetPosition({centre.x, centre.y, rect->Position().z});
    rect->SetLocalRotationZ(0.0f);
    rect->SetLocalScale({scale * unitsPerPixel, scale * unitsPerPixel, 1.0f});
}

void Canvas::ReserveTop(float pixels)
{
    ReservedTopPixels() = std::max(0.0f, pixels);
    FitAllToScreen();
}

void Canvas::FitAllToScreen()
{
    for (const Ref<Canvas>& canvas : RootCanvasesInDrawOrder()) {
        canvas->FitToScreen();
    }
}

std::vector<Ref<Canvas>> Canvas::RootCanvasesInDrawOrder()
{
    std::vector<Ref<Canvas>> roots;
    for (const Ref<Canvas>& canvas : EnabledCanvases()) {
        if (canvas && canvas->IsActiveAndEnabled() && canvas->IsRootCanvas()) {
            roots.push_back(canvas);
        }
    }
    std::stable_sort(roots.begin(), roots.end(), [](const Ref<Canvas>& a, const Ref<Canvas>& b) {
        // No two enabled canvases share a serial, so ties in sortingOrder still sort the same way
        // each time.
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->_enableSerial < b->_enableSerial;
    });
    return roots;
}

Ref<Canvas> Canvas::NearestCanvas(const Ref<GameObject>& object)
{
    return object ? object->GetComponentInParent<Canvas>() : Ref<Canvas>();
}

void Canvas::Awake()
{
    FitToScreen();
}

void Canvas::OnEnable()
{
    // Each enabling takes a new serial, so a canvas switched off and on again moves above others
    // of equal sortingOrder.
    _enableSerial = NextEnableSerial();
    EnabledCanvases().emplace_back(this);
    FitToScreen();
}

void Canvas::OnDisable()
{
    // References that have gone null are swept out along with this canvas.
    std::erase_if(EnabledCanvases(), [this](const Ref<Canvas>& canvas) { return !canvas || canvas == this; });
}

} // namespace Engine
