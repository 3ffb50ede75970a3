/*
 * Opens the engine's renderers and runs the per-frame work that only a window needs. Open connects
 * a new window to the clipboard, text input and dpi, and Closing takes the clipboard and text
 * input away again. In between, PumpEvents and PaceFrame serve the window. WindowOf decides for
 * all three, so they do nothing for an off-screen renderer.
 */
#include "Platform/Sdl/SdlDisplay.h"

#include "Engine/Loop/Application.h"
#include "Engine/Loop/Screen.h"
#include "Platform/Sdl/SdlEventPump.h"
#include "Platform/Sdl/SdlRenderer.h"

#include <SDL.h>

namespace Platform::Sdl {

namespace {

constexpr double TargetFrameSeconds = 1.0 / 60.0;
// Taken off the wait because a sleep can last longer than asked, which would make the frame late.
constexpr double PacingSlackSeconds = 0.001;
constexpr Uint32 HiddenWindowSleepMs = 50;

double NowSeconds()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace

std::unique_ptr<Engine::Renderer> SdlDisplay::Open(Engine::DisplayMode mode, int width, int height, const std::string& title)
{
    if (mode == Engine::DisplayMode::Offscreen) {
        return SdlRenderer::OpenOffscreen(width, height);
    }
    std::unique_ptr<SdlRenderer> window = SdlRenderer::OpenWindow(title, width, height);
    if (window) {
        ConnectWindow();
    }
    return window;
}

void SdlDisplay::ConnectWindow()
{
    float dpi = 0.0f;
    // Reads the first display's diagonal dpi; when SDL doesn't know it, the screen keeps the value
    // it had.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) {
        Engine::Screen::SetDpi(dpi);
    }
    Engine::Application::SetClipboardHooks(
        [] {
            // SDL hands over a buffer that the caller must free, so the text is copied first.
            char* text = SDL_GetClipboardText();
            std::string copy = text ? text : "";
            SDL_free(text);
            return copy;
        },
        [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
    SDL_StartTextInput();
}

void SdlDisplay::Closing(Engine::Renderer& renderer)
{
    if (WindowOf(renderer)) {
        SDL_StopTextInput();
        Engine::Application::SetClipboardHooks({}, {});
    }
}

void SdlDisplay::PumpEvents(Engine::Renderer& renderer)
{
    if (SdlRenderer* window = WindowOf(renderer)) {
        SdlEventPump::Pump(*window, _focus);
        // Set after the pump, so that a resize just handled reaches the engine in the same frame.
        Engine::Screen::SetSize(window->Width(), window->Height());
    }
}

void SdlDisplay::PaceFrame(Engine::Renderer& renderer)
{
    SdlRenderer* window = WindowOf(renderer);
    if (!window) {
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(window->Window());
    if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
        // Nobody sees these frames, so the loop drops to at most about 20 a second.
        SDL_Delay(HiddenWindowSleepMs);
    } else {
        // Frames are copied to the window's surface, with no vsync to wait for: the loop is held here to about
        // 60 frames a second.
        const double wait = TargetFrameSeconds - (NowSeconds() - _lastPresent) - PacingSlackSeconds;
        // If 5 ms have passed since the last frame, 16.67 - 5 - 1 leaves 10.67, cut to a sleep of
        // 10 ms. A frame that is already late doesn't sleep.
        if (wait > 0.0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    // Taken after the sleep, so the next wait counts the work done between two calls.
    _lastPresent = NowSeconds();
}

SdlRenderer* SdlDisplay::WindowOf(Engine::Renderer& renderer)
{
    auto* sdl = dynamic_cast<SdlRenderer*>(&renderer);
    return sdl && sdl->IsWindowed() ? sdl : nullptr;
}

} // namespace Platform::Sdl
