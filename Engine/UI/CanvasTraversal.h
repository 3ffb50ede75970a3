#pragma once

#include "Engine/UI/GraphicVisit.h"

#include <functional>

namespace Engine {

// Walks every root canvas's tree in draw order (canvases by sorting order, then depth first in sibling
// order; later is on top) and visits each enabled graphic on an active object. Drawing and pointer
// raycasts share this order.
class CanvasTraversal {
public:
    static void VisitInDrawOrder(const std::function<void(const GraphicVisit&)>& visit);
    // Brings every root canvas to the screen's size and lets layout groups arrange again.
    static void PrepareFrame();
};

} // namespace Engine
