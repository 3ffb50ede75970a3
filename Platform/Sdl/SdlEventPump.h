#pragma once

#include "Platform/Sdl/SdlAppFocus.h"
#include "Platform/Sdl/SdlRenderer.h"

union SDL_Event;

namespace Platform::Sdl {

// Delivers SDL window events to the engine: quit to the frame loop, minimise and focus changes to the
// pause callbacks, mouse and touch to the event system and the debug GUI, text and edit keys to the
// focused input field, other keys to the keyboard; a window shown or uncovered again is drawn whole.
class SdlEventPump {
public:
    // Every event waiting for the window.
    static void Pump(SdlRenderer& window, SdlAppFocus& focus);

private:
    static void Handle(const SDL_Event& event, SdlRenderer& window);
};

} // namespace Platform::Sdl
