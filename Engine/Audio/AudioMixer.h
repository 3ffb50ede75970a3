#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace Engine {

// Sums every playing voice into an output buffer. Voices are added on the main thread and mixed
// on the audio thread; one lock guards the voice list, held only while adding or mixing.
class AudioMixer {
public:
    // A source's volume, shared with its voices so a change reaches what is already playing.
    using Gain = std::shared_ptr<const std::atomic<float>>;

    struct Voice {
        std::shared_ptr<const std::vector<float>> samples;
        int channels = 1;
        int frequency = 44100;
        Gain sourceGain;
        float volumeScale = 1.0f;
        // Position in source frames.
        double position = 0.0;
    };

    void Play(Voice voice);
    // Writes `frames` interleaved frames of the mix, clamped to -1..1, and moves every voice on;
    // voices that reach their end leave.
    void Mix(float* out, int frames, int outChannels, int outFrequency);
    int PlayingCount() const;
    void StopAll();

private:
    static float SampleAt(const Voice& voice, double position, int outChannel, int outChannels);
    static void MixVoice(Voice& voice, float* out, int frames, int outChannels, int outFrequency);
    static bool Finished(const Voice& voice);

    mutable std::mutex _mutex;
    std::vector<Voice> _voices;
};

} // namespace Engine
