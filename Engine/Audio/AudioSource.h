#pragma once

#include "Engine/Objects/Component.h"

#include <atomic>
#include <memory>

namespace Engine {

class AudioClip;

// Plays clips on the current audio output. One-shots overlap: a new one never cuts one that is still
// playing, and a volume change reaches every sound the source is playing.
class AudioSource : public Component {
public:
    // Set in the scene. Sources play flat (no panning or distance), whatever the spatial blend, and
    // this layer has no clip that would play on awake; both are kept as the scene sets them.
    bool playOnAwake = true;
    float spatialBlend = 0.0f;

    float Volume() const { return _volume->load(); }
    // Clamped to 0..1.
    void SetVolume(float volume);

    // Plays the clip once at the source's volume times volumeScale. A missing clip, or a source that
    // is disabled or on an inactive object, plays nothing and logs a warning.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& clip, float volumeScale = 1.0f);

private:
    std::shared_ptr<std::atomic<float>> _volume = std::make_shared<std::atomic<float>>(1.0f);
};

} // namespace Engine
