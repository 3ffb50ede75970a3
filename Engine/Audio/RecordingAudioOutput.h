#pragma once

#include "Engine/Audio/AudioOutput.h"

#include <string>
#include <vector>

namespace Engine {

// A silent output that writes down every play: when (seconds since start on the frame clock), which
// clip, and at what volume (the source's volume times the one-shot's scale).
class RecordingAudioOutput final : public AudioOutput {
public:
    struct Record {
        double time = 0.0;
        std::string clipName;
        float volume = 0.0f;
    };

    void Play(const AudioClip& clip, const AudioMixer::Gain& sourceGain, float volumeScale) override;

    const std::vector<Record>& Plays() const { return _plays; }
    void Clear() { _plays.clear(); }

private:
    std::vector<Record> _plays;
};

} // namespace Engine
