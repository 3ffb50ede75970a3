/*
 * Replays presses, moves and releases of one pointer through EventSystem, remembering the last
 * point so that a release needs none. Each action prepares the canvases, delivers the event and
 * then runs a frame if runFrames was set.
 */
#include "Engine/Events/PointerDriver.h"

#include "Engine/Events/EventSystem.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/UI/CanvasTraversal.h"
#include "Engine/UI/DebugGui.h"

#include <algorithm>

namespace Engine {

PointerDriver::PointerDriver(int pointerId, bool runFrames) : _pointerId(pointerId), _runFrames(runFrames) {}

void PointerDriver::Step()
{
    if (_runFrames) {
        Runtime::RunFrame();
    }
}

void PointerDriver::Press(Vector2 screenPoint)
{
    _position = screenPoint;
    CanvasTraversal::PrepareFrame();
    DebugGui::QueuePointer(GuiEventType::MouseDown, screenPoint);
    EventSystem::PointerDown(_pointerId, screenPoint);
    Step();
}

void PointerDriver::MoveTo(Vector2 screenPoint, int steps)
{
    const Vector2 start = _position;
    // Zero or negative counts still make one step.
    const int count = std::max(1, steps);
    for (int i = 1; i <= count; ++i) {
        // Interpolates from the saved start, because _position changes on every pass: 0 to 10 in 5
        // steps visits 2, 4, 6, 8 and 10.
        _position = Vector2::Lerp(start, screenPoint, static_cast<float>(i) / static_cast<float>(count));
        CanvasTraversal::PrepareFrame();
        EventSystem::PointerMove(_pointerId, _position);
        Step();
    }
}

void PointerDriver::Release()
{
    CanvasTraversal::PrepareFrame();
    DebugGui::QueuePointer(GuiEventType::MouseUp, _position);
    EventSystem::PointerUp(_pointerId, _position);
    Step();
}

void PointerDriver::Tap(Vector2 screenPoint)
{
    Press(screenPoint);
    Release();
}

void PointerDriver::Drag(Vector2 from, Vector2 to, int steps)
{
    Press(from);
    MoveTo(to, steps);
    Release();
}

} // namespace Engine
