#pragma once

#include "Engine/Render/DisplayMode.h"
#include "Engine/Render/Renderer.h"

#include <memory>
#include <string>

namespace Engine {

// The platform layer's half of the display: opens window and off-screen renderers, feeds a window's
// events into the engine and paces its frames. Each call gets the renderer this backend opened.
class DisplayBackend {
public:
    virtual ~DisplayBackend() = default;

    // DisplayMode::Window or Offscreen; none (with a log line) when it cannot be opened.
    virtual std::unique_ptr<Renderer> Open(DisplayMode mode, int width, int height, const std::string& title) = 0;
    // Just before the renderer is destroyed.
    virtual void Closing(Renderer& renderer) = 0;
    // Frame start: a window's events into the screen size, the event system, the debug GUI and the
    // focused input field.
    virtual void PumpEvents(Renderer& renderer) = 0;
    // After the frame is drawn: holds a window to at most about 60 frames a second.
    virtual void PaceFrame(Renderer& renderer) = 0;
};

} // namespace Engine
