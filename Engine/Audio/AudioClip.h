#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// A sound held in memory as interleaved float samples. Writing samples never disturbs a sound that
// is already playing: the write goes to a fresh buffer, and playing voices keep the one they began with.
class AudioClip {
public:
    // lengthSamples counts sample frames (one sample per channel). None, with an error logged, for a
    // length, channel count or rate that is not positive. `stream` only says how the clip was asked
    // for: every clip here is held whole in memory.
    static std::shared_ptr<AudioClip> Create(std::string name, int lengthSamples, int channels, int frequency,
                                             bool stream = false);
    // Reads a sound file into a clip named after the file; none, with a warning, when it cannot.
    using WavReader = std::function<std::shared_ptr<AudioClip>(const std::filesystem::path& file)>;

    // Interleaved samples taken as they are; none, with an error logged, for a channel count or rate
    // that is not positive or no whole frame. A partial last frame is dropped.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int frequency, std::vector<float> interleaved);
    // Reads a WAV file through the reader the platform layer installed, keeping its channels and
    // rate; none, with a warning, when the file cannot be read or no reader is installed.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file);
    static void SetWavReader(WavReader reader);

    const std::string& Name() const { return _name; }
    int Samples() const { return _frames; }
    int Channels() const { return _channels; }
    int Frequency() const { return _frequency; }
    // Seconds.
    float Length() const;

    // Writes interleaved samples from a frame offset. Data that would run past the end, or a
    // negative offset, is refused with an error and writes nothing.
    bool SetData(std::span<const float> data, int offsetSamples);
    // Reads interleaved samples from a frame offset; refused like SetData.
    bool GetData(std::span<float> data, int offsetSamples) const;

    // The samples as they are now, for a voice to play.
    std::shared_ptr<const std::vector<float>> Buffer() const { return _buffer; }

private:
    AudioClip(std::string name, int frames, int channels, int frequency, std::vector<float> samples);

    bool Fits(std::size_t count, int offsetSamples, const char* operation) const;

    std::string _name;
    int _frames;
    int _channels;
    int _frequency;
    std::shared_ptr<const std::vector<float>> _buffer;
};

} // namespace Engine
