#include "Engine/Audio/AudioClip.h"

#include "Engine/Base/Log.h"
#include "Engine/Storage/Resources.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

namespace Engine {

namespace {

// Sounds under the resources folder load as clips: Resources::Load<AudioClip>("Audio/SFX/sfx_place").
const bool WavLoaderRegistered = [] {
    Resources::RegisterLoader<AudioClip>({".wav"}, [](const std::filesystem::path& file) -> std::shared_ptr<const AudioClip> {
        return AudioClip::LoadWav(file);
    });
    return true;
}();

// Converts SDL's decoded WAV data to interleaved floats in the native byte order.
bool ConvertToFloat(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length, std::vector<float>& samples)
{
    SDL_AudioCVT convert;
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        return false;
    }
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(work.data(), data, length);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) < 0) {
        return false;
    }
    const int bytes = convert.needed != 0 ? convert.len_cvt : convert.len;
    samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return true;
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
    std::vector<float> silence(static_cast<std::size_t>(lengthSamples) * static_cast<std::size_t>(channels), 0.0f);
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), lengthSamples, channels, frequency, std::move(silence)));
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file)
{
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &data, &length) == nullptr) {
        Log::Warning("[Audio] Cannot read " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    std::vector<float> samples;
    const bool converted = ConvertToFloat(spec, data, length, samples);
    SDL_FreeWAV(data);
    const int frames = spec.channels > 0 ? static_cast<int>(samples.size() / spec.channels) : 0;
    if (!converted || frames == 0) {
        Log::Warning("[Audio] Cannot decode " + file.string() + (converted ? ": it holds no samples" : ": unsupported format"));
        return nullptr;
    }
    samples.resize(static_cast<std::size_t>(frames) * spec.channels);
    return std::shared_ptr<AudioClip>(new AudioClip(file.stem().string(), frames, spec.channels, spec.freq, std::move(samples)));
}

float AudioClip::Length() const { return static_cast<float>(_frames) / static_cast<float>(_frequency); }

bool AudioClip::Fits(std::size_t count, int offsetSamples, const char* operation) const
{
    const std::size_t total = _buffer->size();
    const std::size_t offset = static_cast<std::size_t>(std::max(offsetSamples, 0)) * static_cast<std::size_t>(_channels);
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
