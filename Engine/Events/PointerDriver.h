#pragma once

#include "Engine/Events/PointerEventData.h"
#include "Engine/Base/Vector2.h"

namespace Engine {

// Drives one pointer from code, for tests and tools: each press, move step and release goes to the event
// system and the debug GUI as the window layer would send it, and is followed by one frame of the loop.
class PointerDriver {
public:
    explicit PointerDriver(int pointerId = PointerEventData::MousePointerId, bool runFrames = true);

    void Press(Vector2 screenPoint);
    // Moves in equal steps to the target.
    void MoveTo(Vector2 screenPoint, int steps = 1);
    void Release();
    void Tap(Vector2 screenPoint);
    void Drag(Vector2 from, Vector2 to, int steps = 5);
    Vector2 Position() const { return _position; }

private:
    void Step();

    int _pointerId;
    bool _runFrames;
    Vector2 _position;
};

} // namespace Engine
