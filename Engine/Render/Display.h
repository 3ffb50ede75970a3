#pragma once

#include "Engine/Render/DisplayBackend.h"
#include "Engine/Render/DisplayMode.h"
#include "Engine/Render/Renderer.h"

#include <memory>
#include <string>

namespace Engine {

// The window layer: opens the renderer for a display mode, and plugs two stages into the frame loop. At
// the frame's start it pumps window events (quit, resize, mouse, touch, keys and text) into the screen size,
// the event system, the debug GUI and the focused input field; at the draw stage it draws the frame. A window
// is paced by a sleep to at most about 60 frames a second, so an idle game never spins a core.
// Window and off-screen drawing come from the backend the platform layer installs; the null renderer is
// the engine's own.
class Display {
public:
    static constexpr int DefaultWidth = 540;
    static constexpr int DefaultHeight = 960;

    // Closes the display first; the backend serves every later Open.
    static void SetBackend(std::unique_ptr<DisplayBackend> backend);
    // False (with a log line) when the renderer cannot be opened.
    static bool Open(DisplayMode mode, int width = DefaultWidth, int height = DefaultHeight, const std::string& title = "Kelvaro");
    static void Close();
    static Renderer* CurrentRenderer() { return _renderer.get(); }
    static bool SaveScreenshot(const std::string& path);

    // Frame-start work of the window: exposed for tests that feed events by hand.
    static void PumpEvents();
    static void DrawFrame();

private:
    static void AddStages();
    // The backend, while the renderer is one it opened.
    static DisplayBackend* RendererBackend();

    static inline std::unique_ptr<DisplayBackend> _backend;
    static inline std::unique_ptr<Renderer> _renderer;
    static inline DisplayMode _mode = DisplayMode::Null;
    static inline bool _stagesAdded = false;
};

} // namespace Engine
