#pragma once

#include "Engine/Audio/AudioMixer.h"

#include <memory>

namespace Engine {

class AudioClip;
class RecordingAudioOutput;

// Where audio sources send their sounds. One output serves the process: the silent recording one
// (tests, --headless) until start-up hands over a device output of the platform layer with Use.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    static AudioOutput& Current();
    // Makes the output current; the one before it is closed.
    static void Use(std::unique_ptr<AudioOutput> output);
    // Replaces the current output with a fresh recording one and returns it.
    static RecordingAudioOutput& UseRecording();
    // Closes the device, if one is open, before the platform layer shuts down.
    static void Shutdown();

    // Plays the clip once, at the source's volume (read while it plays) times the scale.
    virtual void Play(const AudioClip& clip, const AudioMixer::Gain& sourceGain, float volumeScale) = 0;

private:
    static std::unique_ptr<AudioOutput>& Slot();
};

} // namespace Engine
