#pragma once

#include "Engine/Render/DisplayBackend.h"
#include "Platform/Sdl/SdlAppFocus.h"

namespace Platform::Sdl {

class SdlRenderer;

// SDL windows and off-screen surfaces for the engine's display. A window brings the system clipboard,
// text input and the screen's dpi with it, is pumped for events each frame and paced by a sleep.
class SdlDisplay final : public Engine::DisplayBackend {
public:
    std::unique_ptr<Engine::Renderer> Open(Engine::DisplayMode mode, int width, int height, const std::string& title) override;
    void Closing(Engine::Renderer& renderer) override;
    void PumpEvents(Engine::Renderer& renderer) override;
    void PaceFrame(Engine::Renderer& renderer) override;

private:
    // The renderer when it draws into a window.
    static SdlRenderer* WindowOf(Engine::Renderer& renderer);
    static void ConnectWindow();

    double _lastPresent = 0.0;
    SdlAppFocus _focus;
};

} // namespace Platform::Sdl
