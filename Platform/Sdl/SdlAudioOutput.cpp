/*
 * Opens the default audio device and feeds it from the engine's mixer. Open hands SDL a callback
 * with a pointer to the output object; from then on SDL's audio thread calls FillBuffer, while
 * Play adds voices to the same mixer.
 */
#include "Platform/Sdl/SdlAudioOutput.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Base/Log.h"

#include <string>

namespace Platform::Sdl {

using Engine::AudioClip;
using Engine::AudioMixer;
using Engine::Log;

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open()
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("[Audio] No audio: ") + SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> output(new SdlAudioOutput());
    SDL_AudioSpec wanted{};
    wanted.freq = 48000;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    // At 48000 frames a second, 512 frames are about 10.7 ms of sound for each callback.
    wanted.samples = 512;
    wanted.callback = &SdlAudioOutput::FillBuffer;
    // SDL keeps this raw pointer, so the object must stay at its address while the device is open;
    // only the owning pointer may be moved.
    wanted.userdata = output.get();
    // Rate and channel count may differ from what was asked; the mixer resamples to what the device takes.
    output->_device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &output->_spec,
                                          SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (output->_device == 0) {
        Log::Warning(std::string("[Audio] No audio device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // SDL opens devices paused, so no callback runs until here, when the device id and obtained
    // format are already stored.
    SDL_PauseAudioDevice(output->_device, 0);
    return output;
}

SdlAudioOutput::~SdlAudioOutput()
{
    // Closing waits for a running callback, so the mixer outlives every use on the audio thread.
    SDL_CloseAudioDevice(_device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::FillBuffer(void* output, Uint8* stream, int length)
{
    auto& self = *static_cast<SdlAudioOutput*>(output);
    const int channels = self._spec.channels;
    // The length is in bytes: 4096 bytes of 4-byte floats in 2 channels are 512 frames. The
    // obtained channel count is used, as it may differ from the wanted one.
    const int frames = length / static_cast<int>(sizeof(float)) / channels;
    self._mixer.Mix(reinterpret_cast<float*>(stream), frames, channels, self._spec.freq);
}

void SdlAudioOutput::Play(const AudioClip& clip, const AudioMixer::Gain& sourceGain, float volumeScale)
{
    _mixer.Play({clip.Buffer(), clip.Channels(), clip.Frequency(), sourceGain, volumeScale, 0.0});
}

} // namespace Platform::Sdl
