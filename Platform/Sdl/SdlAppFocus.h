#pragma once

union SDL_Event;

namespace Platform::Sdl {

// Turns the window's trips to the background into the engine's pause callbacks: minimised, out of
// focus or (on a phone) entering the background pauses the game, and coming back from all of them
// resumes it. Each change is broadcast once, however many events report it.
class SdlAppFocus {
public:
    void Handle(const SDL_Event& event);
    bool Paused() const { return _minimised || _unfocused || _background; }

private:
    bool _minimised = false;
    bool _unfocused = false;
    bool _background = false;

    void HandleWindow(unsigned char windowEvent);
};

} // namespace Platform::Sdl
