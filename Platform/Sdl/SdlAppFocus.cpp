/*
 * Keeps three separate reasons for a pause and tells the engine only when the combined answer
 * changes. Handle reads the old answer, lets the event set or clear one reason, then compares.
 */
#include "Platform/Sdl/SdlAppFocus.h"

#include "Engine/Loop/Runtime.h"

#include <SDL.h>

namespace Platform::Sdl {

void SdlAppFocus::Handle(const SDL_Event& event)
{
    const bool wasPaused = Paused();
    switch (event.type) {
    case SDL_WINDOWEVENT: HandleWindow(event.window.event); break;
    case SDL_APP_WILLENTERBACKGROUND: _background = true; break;
    case SDL_APP_DIDENTERFOREGROUND: _background = false; break;
    default: return;
    }
    // Minimising may report both minimised and focus lost: the first pauses, the second changes
    // nothing. On return, the game resumes only when the last reason is cleared.
    if (Paused() != wasPaused) {
        Engine::Runtime::SetApplicationPaused(Paused());
    }
}

void SdlAppFocus::HandleWindow(unsigned char windowEvent)
{
    switch (windowEvent) {
    case SDL_WINDOWEVENT_MINIMIZED: _minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED: _minimised = false; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: _unfocused = true; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: _unfocused = false; break;
    default: break;
    }
}

} // namespace Platform::Sdl
