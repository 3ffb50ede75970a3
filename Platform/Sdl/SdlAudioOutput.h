#pragma once

#include "Engine/Audio/AudioMixer.h"
#include "Engine/Audio/AudioOutput.h"

#include <SDL.h>

#include <memory>

namespace Platform::Sdl {

// Plays through the default SDL audio device. SDL's audio thread pulls the mix from the callback;
// the mixer's lock keeps it apart from voices added on the main thread.
class SdlAudioOutput final : public Engine::AudioOutput {
public:
    // None, with a warning, when no device opens.
    static std::unique_ptr<SdlAudioOutput> Open();
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    void Play(const Engine::AudioClip& clip, const Engine::AudioMixer::Gain& sourceGain, float volumeScale) override;

private:
    SdlAudioOutput() = default;
    static void FillBuffer(void* output, Uint8* stream, int length);

    SDL_AudioDeviceID _device = 0;
    SDL_AudioSpec _spec{};
    Engine::AudioMixer _mixer;
};

} // namespace Platform::Sdl
