/*
 * Hands the visitor to each root canvas's kept list in draw order, after PrepareFrame has refitted
 * the canvases and marked the layouts dirty.
 */
#include "Engine/UI/CanvasTraversal.h"

#include "Engine/UI/Canvas.h"
#include "Engine/UI/LayoutGroup.h"

namespace Engine {

void CanvasTraversal::VisitInDrawOrder(const std::function<void(const GraphicVisit&)>& visit)
{
    for (const Ref<Canvas>& canvas : Canvas::RootCanvasesInDrawOrder()) {
        canvas->GraphicList().Visit(*canvas, visit);
    }
}

void CanvasTraversal::PrepareFrame()
{
    Canvas::FitAllToScreen();
    LayoutGroup::MarkAllDirty();
}

} // namespace Engine
