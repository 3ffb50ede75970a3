/*
 * Mixes voices of differing rates and channel counts into one output format. Play queues a voice,
 * and each Mix call clears the output, adds every voice from its own fractional position, removes
 * those that have ended and clamps the sum. The private helpers take no lock themselves and rely
 * on Mix holding it.
 */
#include "Engine/Audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void AudioMixer::Play(Voice voice)
{
    // Rejecting these here lets the mixing code dereference samples and divide by the channel
    // count without checking again.
    if (!voice.samples || voice.samples->empty() || voice.channels <= 0 || voice.frequency <= 0) {
        return;
    }
    const std::lock_guard lock(_mutex);
    _voices.push_back(std::move(voice));
}

int AudioMixer::PlayingCount() const
{
    const std::lock_guard lock(_mutex);
    return static_cast<int>(_voices.size());
}

void AudioMixer::StopAll()
{
    const std::lock_guard lock(_mutex);
    _voices.clear();
}

bool AudioMixer::Finished(const Voice& voice)
{
    const auto frames = static_cast<double>(voice.samples->size() / static_cast<std::size_t>(voice.channels));
    return voice.position >= frames;
}

float AudioMixer::SampleAt(const Voice& voice, double position, int outChannel, int outChannels)
{
    const std::vector<float>& samples = *voice.samples;
    const auto channels = static_cast<std::size_t>(voice.channels);
    const std::size_t frames = samples.size() / channels;
    const auto frame = static_cast<std::size_t>(position);
    // On the last frame the neighbour is the frame itself, so blending never reads past the end.
    const std::size_t next = std::min(frame + 1, frames - 1);
    // Position 2.25 takes 75% of frame 2 and 25% of frame 3.
    const auto blend = static_cast<float>(position - static_cast<double>(frame));
    auto channelSample = [&](std::size_t channel) {
        return samples[frame * channels + channel] * (1.0f - blend) + samples[next * channels + channel] * blend;
    };
    if (outChannels == 1 && channels > 1) {
        float sum = 0.0f;
        for (std::size_t channel = 0; channel < channels; ++channel) {
            sum += channelSample(channel);
        }
        return sum / static_cast<float>(channels);
    }
    // The remainder spreads clip channels over the outputs: mono feeds each one, and stereo on
    // four outputs goes 0, 1, 0, 1.
    return channelSample(static_cast<std::size_t>(outChannel) % channels);
}

void AudioMixer::MixVoice(Voice& voice, float* out, int frames, int outChannels, int outFrequency)
{
    // Read once per call, so a volume change is heard from the next Mix on.
    const float gain = (voice.sourceGain ? voice.sourceGain->load(std::memory_order_relaxed) : 1.0f) * voice.volumeScale;
    // A 22050 Hz voice on a 44100 Hz output moves half a source frame per output frame.
    const double step = static_cast<double>(voice.frequency) / static_cast<double>(outFrequency);
    for (int frame = 0; frame < frames && !Finished(voice); ++frame) {
        for (int channel = 0; channel < outChannels; ++channel) {
            out[frame * outChannels + channel] += SampleAt(voice, voice.position, channel, outChannels) * gain;
        }
        voice.position += step;
    }
}

void AudioMixer::Mix(float* out, int frames, int outChannels, int outFrequency)
{
    if (frames <= 0 || outChannels <= 0 || outFrequency <= 0) {
        return;
    }
    std::fill(out, out + static_cast<std::ptrdiff_t>(frames) * outChannels, 0.0f);
    const std::lock_guard lock(_mutex);
    for (Voice& voice : _voices) {
        MixVoice(voice, out, frames, outChannels, outFrequency);
    }
    std::erase_if(_voices, Finished);
    // Clamped only after all voices are summed, so opposite samples can cancel first; 0.8 + 0.7
    // becomes 1.
    std::transform(out, out + static_cast<std::ptrdiff_t>(frames) * outChannels, out,
                   [](float sample) { return std::clamp(sample, -1.0f, 1.0f); });
}

} // namespace Engine
