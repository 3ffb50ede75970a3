/*
 * Records each play with the volume at the moment of the call, so later changes leave it alone; a
 * null gain counts as 1.
 */
#include "Engine/Audio/RecordingAudioOutput.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Loop/Time.h"

namespace Engine {

void RecordingAudioOutput::Play(const AudioClip& clip, const AudioMixer::Gain& sourceGain, float volumeScale)
{
    const float sourceVolume = sourceGain ? sourceGain->load() : 1.0f;
    _plays.push_back({Time::RealtimeSinceStartup(), clip.Name(), sourceVolume * volumeScale});
}

} // namespace Engine
