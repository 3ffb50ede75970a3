/*
 * Builds clips from silence, from given samples or from a sound file, and copies samples in and
 * out of them. Create and FromSamples check their arguments before calling the private
 * constructor, so a clip has at least one frame, one channel and a positive rate. LoadWav leaves
 * the reading to a reader that must be installed first. SetData and GetData share one range check;
 * their offsets count frames, while their data counts single samples.
 */
#include "Engine/Audio/AudioClip.h"

#include "Engine/Base/Log.h"
#include "Engine/Storage/Resources.h"

#include <algorithm>

namespace Engine {

namespace {

// Sounds under the resources folder load as clips: Resources::Load<AudioClip>("Audio/SFX/sfx_place").
const bool WavLoaderRegistered = [] {
    // Registered during static initialisation, when no reader need be installed yet: LoadWav looks
    // the reader up at each load.
    Resources::RegisterLoader<AudioClip>({".wav"}, [](const std::filesystem::path& file) -> std::shared_ptr<const AudioClip> {
        return AudioClip::LoadWav(file);
    });
    return true;
}();

// A function-local static is built on first use, so installing a reader does not depend on the
// initialisation order of other source files.
AudioClip::WavReader& WavReaderSlot()
{
    static AudioClip::WavReader reader;
    return reader;
}

} // namespace

AudioClip::AudioClip(std::string name, int frames, int channels, int frequency, std::vector<float> samples)
    : _name(std::move(name)), _frames(frames), _channels(channels), _frequency(frequency),
      _buffer(std::make_shared<const std::vector<float>>(std::move(samples)))
{
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency, bool)
{
    (void)WavLoaderRegistered;
    if (lengthSamples <= 0 || channels <= 0 || frequency <= 0) {
        Log::Error("[Audio] Cannot create clip '" + name + "': length " + std::to_string(lengthSamples) + ", channels "
                   + std::to_string(channels) + " and frequency " + std::to_string(frequency) + " must be positive.");
        return nullptr;
    }
    // Both factors are widened before multiplying, so the product is not computed in int. 100
    // frames of 2 channels give 200 floats.
    std::vector<float> silence(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency, std::move(silence)));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int frequency, std::vector<float> interleaved)
{
    // Whole frames only: 7 samples of 2 channels give 3 frames. A channel count of zero or less
    // gives 0 frames, which avoids the division and is refused below.
    const int frames = channels > 0 ? static_cast<int>(interleaved.size() / static_cast<std::size_t>(channels)) : 0;
    if (frames <= 0 || frequency <= 0) {
        Log::Error("[Audio] Cannot create clip '" + name + "': " + std::to_string(interleaved.size()) + " samples of "
                   + std::to_string(channels) + " channels at frequency " + std::to_string(frequency));
        return nullptr;
    }
    // Cuts a partial frame, 7 samples to 6 in the stereo case, so the buffer size equals frames
    // times channels.
    interleaved.resize(static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels));
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), frames, channels, frequency, std::move(interleaved)));
}

void AudioClip::SetWavReader(WavReader reader)
{
    WavReaderSlot() = std::move(reader);
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file)
{
    const WavReader& reader = WavReaderSlot();
    if (!reader) {
        Log::Warning("[Audio] Cannot read " + file.string() + ": no sound file reader is installed");
        return nullptr;
    }
    return reader(file);
}

float AudioClip::Length() const { return static_cast<float>(_frames) / static_cast<float>(_frequency); }

bool AudioClip::Fits(std::size_t count, int offsetSamples, const char* operation) const
{
    const std::size_t total = _buffer->size();
    // A negative offset is raised to 0 before the cast, which would otherwise wrap to a huge
    // value; its sign is tested separately below.
    const std::size_t offset = static_cast<std::size_t>(std::max(offsetSamples, 0)) * static_cast<std::size_t>(_channels);
    // Testing offset > total first keeps total - offset from wrapping, and subtracting avoids an
    // overflowing offset + count. With 10 stereo frames, frame 8 is sample 16 of 20, so 4 samples
    // fit and 5 do not.
    if (offsetSamples < 0 || offset > total || count > total - offset) {
        Log::Error(std::string("[Audio] ") + operation + " on clip '" + _name + "' refused: " + std::to_string(count)
                   + " samples at frame " + std::to_string(offsetSamples) + " do not fit its " + std::to_string(_frames)
                   + " frames of " + std::to_string(_channels) + " channels.");
        return false;
    }
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples)
{
    if (!Fits(data.size(), offsetSamples, "SetData")) {
        return false;
    }
    // The whole buffer is copied even for a short write, because samples outside the written range
    // must carry over.
    auto written = std::make_shared<std::vector<float>>(*_buffer);
    std::copy(data.begin(), data.end(), written->begin() + static_cast<std::ptrdiff_t>(offsetSamples) * _channels);
    _buffer = std::move(written);
    return true;
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const
{
    if (!Fits(data.size(), offsetSamples, "GetData")) {
        return false;
    }
    const auto from = _buffer->begin() + static_cast<std::ptrdiff_t>(offsetSamples) * _channels;
    std::copy(from, from + static_cast<std::ptrdiff_t>(data.size()), data.begin());
    return true;
}

} // namespace Engine
