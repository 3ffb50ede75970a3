#pragma once

#include "Engine/Audio/AudioClip.h"

#include <filesystem>
#include <memory>

namespace Platform::Sdl {

// Reads WAV files with SDL: the engine's sound file reader.
class SdlWavFile {
public:
    // Any format SDL understands, as interleaved floats with the file's channels and rate; none, with a
    // warning, when the file cannot be read or decoded.
    static std::shared_ptr<Engine::AudioClip> Read(const std::filesystem::path& file);
};

} // namespace Platform::Sdl
