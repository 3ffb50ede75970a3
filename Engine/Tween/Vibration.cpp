/*
 * Turns a punch or a shake into a list of offsets from rest once, then looks up the offset for a
 * given progress. Punch and Shake place one waypoint per swing and close the list with zero, and
 * the constructor sums the segment weights. At spends progress against the same weights, so both
 * must use SegmentWeight or the swings fall out of step.
 */
#include "Engine/Tween/Vibration.h"

#include "Engine/Base/Random.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {

namespace {

constexpr float Pi = std::numbers::pi_v<float>;
constexpr float DegreesToRadians = Pi / 180.0f;

float SegmentWeight(std::size_t segment) { return segment == 0 ? 1.0f : 2.0f; }

// Leaves rest at full speed, like a struck spring; later moves ease in and out of each swing.
float SegmentShape(std::size_t segment, float t)
{
    return segment == 0 ? std::sin(t * Pi / 2.0f) : 0.5f * (1.0f - std::cos(t * Pi));
}

} // namespace

Vibration::Vibration(std::vector<Vector3> waypoints) : _waypoints(std::move(waypoints))
{
    for (std::size_t segment = 0; segment < _waypoints.size(); ++segment) {
        _totalWeight += SegmentWeight(segment);
    }
}

int Vibration::SwingCount(float duration, int vibrato)
{
    // At least two swings keep Fade from dividing by zero and leave one waypoint before the final
    // zero; vibrato 10 over 0.5 seconds gives 5.
    return std::max(2, static_cast<int>(std::lround(static_cast<float>(vibrato) * duration)));
}

float Vibration::Fade(int swing, int swings)
{
    return static_cast<float>(swings - 1 - swing) / static_cast<float>(swings - 1);
}

Vibration Vibration::Punch(Vector3 punch, float duration, int vibrato, float elasticity)
{
    elasticity = std::clamp(elasticity, 0.0f, 1.0f);
    const int swings = SwingCount(duration, vibrato);
    std::vector<Vector3> waypoints;
    for (int swing = 0; swing < swings - 1; ++swing) {
        // Odd swings go to the other side: 5 swings with elasticity 1 give the factors 1, -0.75,
        // 0.5, -0.25, then the zero below.
        const float side = swing % 2 == 0 ? 1.0f : -elasticity;
        waypoints.push_back(punch * (side * Fade(swing, swings)));
    }
    waypoints.push_back(Vector3::Zero());
    return Vibration(std::move(waypoints));
}

Vibration Vibration::Shake(Vector3 strength, float duration, int vibrato, float randomness, bool fadeOut)
{
    const int swings = SwingCount(duration, vibrato);
    const float spread = std::clamp(randomness, 0.0f, 180.0f);
    std::vector<Vector3> waypoints;
    float angle = Random::Range(0.0f, 360.0f);
    for (int swing = 0; swing < swings - 1; ++swing) {
        if (swing > 0) {
            // A spread of 0 swings back and forth along one line, while 180 lets the next swing
            // take any direction.
            angle += 180.0f + Random::Range(-spread, spread);
        }
        const float radians = angle * DegreesToRadians;
        const float size = fadeOut ? Fade(swing, swings) : 1.0f;
        waypoints.push_back(Vector3(strength.x * std::cos(radians), strength.y * std::sin(radians),
                                    strength.z * std::cos(radians)) * size);
    }
    waypoints.push_back(Vector3::Zero());
    return Vibration(std::move(waypoints));
}

Vector3 Vibration::At(float progress) const
{
    progress = std::clamp(progress, 0.0f, 1.0f);
    if (progress >= 1.0f) {
        return Vector3::Zero();
    }
    float cursor = progress * _totalWeight;
    Vector3 from = Vector3::Zero();
    for (std::size_t segment = 0; segment < _waypoints.size(); ++segment) {
        const float weight = SegmentWeight(segment);
        // With 5 waypoints the weights sum to 9, so progress 0.5 starts at 4.5, loses 1 and 2, and
        // stops in the third segment at 1.5 / 2 = 0.75.
        if (cursor <= weight) {
            return Vector3::Lerp(from, _waypoints[segment], SegmentShape(segment, cursor / weight));
        }
        cursor -= weight;
        from = _waypoints[segment];
    }
    return Vector3::Zero();
}

} // namespace Engine
