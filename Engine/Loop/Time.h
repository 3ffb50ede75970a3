#pragma once

namespace Engine {

// The frame clock as the game reads it. All values change once per frame, when the frame loop
// advances the clock; they stay fixed while the frame runs.
class Time {
public:
    // Seconds of game time since the previous frame: unscaled delta times the time scale, at most
    // the maximum delta.
    static float DeltaTime() { return static_cast<float>(_deltaTime); }
    static float UnscaledDeltaTime() { return static_cast<float>(_unscaledDeltaTime); }
    // Game time since start (sum of scaled deltas) and its unscaled counterpart.
    static float ScaledTime() { return static_cast<float>(_scaledTime); }
    static float UnscaledTime() { return static_cast<float>(_unscaledTime); }
    static double ScaledTimeAsDouble() { return _scaledTime; }
    static double UnscaledTimeAsDouble() { return _unscaledTime; }

    static float TimeScale() { return _timeScale; }
    // Takes effect from the next frame: this frame's delta is already set. Negative values
    // are clamped to 0 (paused).
    static void SetTimeScale(float scale);

    // The most game time one frame may take, so a frame after the process was stopped or the
    // machine slept does not count the whole gap as play. The unscaled delta is not bounded.
    static constexpr float DefaultMaximumDeltaTime = 1.0f / 3.0f;
    static float MaximumDeltaTime() { return _maximumDeltaTime; }
    // Takes effect from the next frame. A value that is not a finite number above 0 keeps the
    // current bound.
    static void SetMaximumDeltaTime(float seconds);

    // Frames begun since start; 0 before the first frame.
    static int FrameCount() { return _frameCount; }
    // Seconds since start on the frame clock (the headless clock counts its fixed steps).
    static double RealtimeSinceStartup() { return _realtime; }

    // Frame loop: begins a frame that lasted `unscaledDelta` seconds, at `realtime`.
    static void BeginFrame(double unscaledDelta, double realtime);
    // Back to the state before the first frame (engine reset).
    static void Reset();

private:
    static inline double _deltaTime = 0.0;
    static inline double _unscaledDeltaTime = 0.0;
    static inline double _scaledTime = 0.0;
    static inline double _unscaledTime = 0.0;
    static inline double _realtime = 0.0;
    static inline float _timeScale = 1.0f;
    static inline float _maximumDeltaTime = DefaultMaximumDeltaTime;
    static inline int _frameCount = 0;
};

} // namespace Engine
