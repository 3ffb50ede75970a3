#pragma once

#include "Engine/Base/Vector3.h"

#include <vector>

namespace Engine {

// The path of a punch or a shake: offsets from rest that swing through a few waypoints and come
// back to exactly zero. The first move, from rest to the first swing, is a quarter of an oscillation;
// every later move is a half, so it takes twice as long.
class Vibration {
public:
    // Out along the punch, back past rest by `elasticity` of it, ever smaller, then home.
    static Vibration Punch(Vector3 punch, float duration, int vibrato, float elasticity);
    // Swings in random directions `strength` wide, each turning back within `randomness` degrees of
    // the opposite direction; with fade out the swings shrink towards the end.
    static Vibration Shake(Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut);

    // Offset at progress 0..1: zero at both ends.
    Vector3 At(float progress) const;

private:
    explicit Vibration(std::vector<Vector3> waypoints);
    static int SwingCount(float duration, int vibrato);
    static float Fade(int swing, int swings);

    std::vector<Vector3> _waypoints;
    float _totalWeight = 0.0f;
};

} // namespace Engine
