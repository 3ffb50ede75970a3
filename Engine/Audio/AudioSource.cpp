/*
 * Checks a one-shot request, then hands the current output the shared volume object rather than
 * its value, so later SetVolume calls can reach sounds already started. The clip is checked first
 * because the second warning reads its name.
 */
#include "Engine/Audio/AudioSource.h"

#include "Engine/Audio/AudioClip.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Base/Log.h"

#include <algorithm>

namespace Engine {

void AudioSource::SetVolume(float volume) { _volume->store(std::clamp(volume, 0.0f, 1.0f)); }

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale)
{
    if (!clip) {
        Log::Warning("[Audio] PlayOneShot on '" + Name() + "' was given no clip.");
        return;
    }
    if (!IsActiveAndEnabled()) {
        Log::Warning("[Audio] Cannot play '" + clip->Name() + "': the audio source on '" + Name() + "' is disabled.");
        return;
    }
    AudioOutput::Current().Play(*clip, _volume, volumeScale);
}

} // namespace Engine
