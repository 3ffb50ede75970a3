/*
 * Loads a WAV file through SDL, converts its samples to native-endian floats and hands them to an
 * AudioClip named after the file's stem. Channel count and sample rate pass through unchanged, so
 * only the sample format is converted. Failures are logged as warnings and give a null clip.
 */
#include "Platform/Sdl/SdlWavFile.h"

#include "Engine/Base/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Platform::Sdl {

namespace {

// Converts SDL's decoded WAV data to interleaved floats in the native byte order.
bool ConvertToFloat(const SDL_AudioSpec& spec, const Uint8* data, Uint32 length, std::vector<float>& samples)
{
    SDL_AudioCVT convert;
    // SDL returns a negative value for a format it cannot convert, and leaves needed at 0 when the
    // data is already in the target format.
    if (SDL_BuildAudioCVT(&convert, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, spec.channels, spec.freq) < 0) {
        return false;
    }
    // SDL_ConvertAudio works in place, so the buffer must have room for the largest intermediate
    // size, length * len_mult, and not just for the input.
    std::vector<Uint8> work(static_cast<std::size_t>(length) * static_cast<std::size_t>(std::max(convert.len_mult, 1)));
    std::memcpy(work.data(), data, length);
    convert.buf = work.data();
    convert.len = static_cast<int>(length);
    if (convert.needed != 0 && SDL_ConvertAudio(&convert) < 0) {
        return false;
    }
    // len_cvt is only meaningful after a conversion ran. For example, 1000 bytes of 16-bit stereo
    // become 2000 bytes, which is 500 floats or 250 frames.
    const int bytes = convert.needed != 0 ? convert.len_cvt : convert.len;
    samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(samples.data(), work.data(), samples.size() * sizeof(float));
    return true;
}

} // namespace

std::shared_ptr<Engine::AudioClip> SdlWavFile::Read(const std::filesystem::path& file)
{
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(file.c_str(), &spec, &data, &length) == nullptr) {
        Engine::Log::Warning("[Audio] Cannot read " + file.string() + ": " + SDL_GetError());
        return nullptr;
    }
    std::vector<float> samples;
    const bool converted = ConvertToFloat(spec, data, length, samples);
    // The samples now live in their own vector, so SDL's buffer is released before either outcome
    // is handled.
    SDL_FreeWAV(data);
    // A frame is one sample per channel; the zero check keeps the division valid.
    const int frames = spec.channels > 0 ? static_cast<int>(samples.size() / spec.channels) : 0;
    if (!converted || frames == 0) {
        Engine::Log::Warning("[Audio] Cannot decode " + file.string() + (converted ? ": it holds no samples" : ": unsupported format"));
        return nullptr;
    }
    return Engine::AudioClip::FromSamples(file.stem().string(), spec.channels, spec.freq, std::move(samples));
}

} // namespace Platform::Sdl
