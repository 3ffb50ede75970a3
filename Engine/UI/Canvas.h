#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Render/Affine2D.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/CanvasGraphicList.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RenderMode.h"
#include "Engine/Base/Vector2.h"

#include <cstdint>
#include <tuple>
#include <vector>

namespace Engine {

// The root of a UI tree. A root canvas covers the screen: its rectangle is the screen divided by the scale
// factor, which fits the reference resolution into the screen. Root canvases draw in sortingOrder, ties
// broken by the order they were enabled (later on top). A canvas under another canvas is part of that
// canvas's tree.
class Canvas : public Component {
public:
    using RequiredComponents = std::tuple<RectTransform>;

    // Set in the scene.
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    Vector2 referenceResolution{1080.0f, 1920.0f};

    bool IsRootCanvas() const;
    // The outermost canvas above (or at) this one.
    Ref<Canvas> RootCanvas() const;
    float ScaleFactor() const;
    // The camera for screen-point conversions: none for an overlay or a camera canvas without a camera.
    Ref<Camera> EventCamera() const;
    // World point to screen pixels for this canvas's tree.
    Affine2D WorldToScreen() const;

    // Sizes and places a root canvas for the current screen, below its reserved top band.
    void FitToScreen();
    static void FitAllToScreen();
    // Screen pixels at the top kept by an overlay drawn over every scene: root canvases fit below them,
    // so no control or readout of any scene sits under the overlay at any window shape.
    static void ReserveTop(float pixels);
    static std::vector<Ref<Canvas>> RootCanvasesInDrawOrder();
    // The nearest canvas on the object or its ancestors.
    static Ref<Canvas> NearestCanvas(const Ref<GameObject>& object);

    // The tree's graphics in draw order, for CanvasTraversal.
    CanvasGraphicList& GraphicList() { return _graphicList; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    std::uint64_t _enableSerial = 0;
    CanvasGraphicList _graphicList;
};

} // namespace Engine
