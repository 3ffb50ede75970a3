/*
 * Connects the SDL classes to the engine through its static setters, the display and rasteriser as
 * owned objects and the file readers as plain function pointers.
 */
#include "Platform/Sdl/SdlPlatform.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Render/Display.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/Texture.h"
#include "Platform/Sdl/SdlAudioOutput.h"
#include "Platform/Sdl/SdlDisplay.h"
#include "Platform/Sdl/SdlFontRasterizer.h"
#include "Platform/Sdl/SdlPngFile.h"
#include "Platform/Sdl/SdlWavFile.h"

namespace Platform::Sdl {

void SdlPlatform::Install()
{
    Engine::Display::SetBackend(std::make_unique<SdlDisplay>());
    // Start gives null when SDL_ttf fails; that null is passed on and the readers below are still
    // set.
    Engine::FontLibrary::SetRasterizer(SdlFontRasterizer::Start());
    Engine::Texture::SetPngReader(&SdlPngFile::Read);
    Engine::AudioClip::SetWavReader(&SdlWavFile::Read);
}

bool SdlPlatform::UseAudioDevice()
{
    std::unique_ptr<SdlAudioOutput> device = SdlAudioOutput::Open();
    if (!device) {
        return false;
    }
    Engine::AudioOutput::Use(std::move(device));
    return true;
}

} // namespace Platform::Sdl
