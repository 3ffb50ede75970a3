#pragma once

namespace Platform::Sdl {

// Plugs SDL into the engine: the display's window and off-screen drawing, the font rasteriser and the
// image and sound file readers. Programs call Install once, before they open the display.
class SdlPlatform {
public:
    static void Install();
    // Makes the default audio device the engine's output; when it does not open, logs a warning, keeps
    // the current output and returns false, so a machine without sound still runs.
    static bool UseAudioDevice();
};

} // namespace Platform::Sdl
