/*
 * Keeps the process's one audio output in a single owning slot, filled with a silent recording
 * output whenever Current finds it empty, including after Shutdown.
 */
#include "Engine/Audio/AudioOutput.h"

#include "Engine/Audio/RecordingAudioOutput.h"

namespace Engine {

std::unique_ptr<AudioOutput>& AudioOutput::Slot()
{
    static std::unique_ptr<AudioOutput> output;
    return output;
}

AudioOutput& AudioOutput::Current()
{
    auto& output = Slot();
    if (!output) {
        output = std::make_unique<RecordingAudioOutput>();
    }
    return *output;
}

void AudioOutput::Use(std::unique_ptr<AudioOutput> output)
{
    Slot() = std::move(output);
}

RecordingAudioOutput& AudioOutput::UseRecording()
{
    auto recording = std::make_unique<RecordingAudioOutput>();
    // Taken before the move empties the pointer; valid until the slot is replaced or reset.
    RecordingAudioOutput& result = *recording;
    Slot() = std::move(recording);
    return result;
}

void AudioOutput::Shutdown() { Slot().reset(); }

} // namespace Engine
