/*
 * Checks the easing curves as plain functions of progress: known points on each curve, both ends
 * with clamping beyond them, and the overshoot of OutBack. Two parameterised suites pass their
 * cases to Easing::Evaluate, and the PrintTo overloads give the test printer readable text for
 * those cases. The overshoot test stands apart because it passes the third argument of Evaluate.
 */
#include "Support/ReadableParamName.h"

#include "Engine/Tween/Easing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace Engine {

// Found by the test printer next to the enumeration it prints.
void PrintTo(Ease ease, std::ostream* out);

} // namespace Engine

namespace {

using Engine::Ease;
using Engine::Easing;

struct EaseCase {
    Ease ease;
    float at;
    float expected;
};

// Indexed by the numeric value of Ease, so the order must follow the enumeration. A new ease needs
// its name at the same position; a value past the end would read outside the array.
constexpr const char* EaseNames[] = {"Linear",  "InQuad", "OutQuad", "InOutQuad", "InCubic", "OutCubic",
                                     "InOutCubic", "InSine", "OutSine", "InOutSine", "OutBack"};

const char* NameOf(Ease ease) { return EaseNames[static_cast<int>(ease)]; }

} // namespace

void Engine::PrintTo(Ease ease, std::ostream* out) { *out << NameOf(ease); }

namespace {

void PrintTo(const EaseCase& c, std::ostream* out) { *out << NameOf(c.ease) << " at " << c.at; }

class EaseValues : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseValues, MapsProgressAlongItsCurve)
{
    const EaseCase& c = GetParam();
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.at), c.expected, 1e-4f);
}

// InOutQuad and InOutCubic are sampled on both sides of the middle, since the second half mirrors
// the first: InOutQuad gives 2 * 0.25^2 = 0.125 at 0.25 and 1 - 0.125 = 0.875 at 0.75.
INSTANTIATE_TEST_SUITE_P(Curves, EaseValues,
                         ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::InQuad, 0.5f, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                                           EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InCubic, 0.5f, 0.125f},
                                           EaseCase{Ease::OutCubic, 0.5f, 0.875f}, EaseCase{Ease::InOutCubic, 0.25f, 0.0625f},
                                           EaseCase{Ease::InOutCubic, 0.75f, 0.9375f}, EaseCase{Ease::InSine, 0.5f, 0.29289f},
                                           EaseCase{Ease::OutSine, 0.5f, 0.70711f}, EaseCase{Ease::InOutSine, 0.25f, 0.14645f},
                                           EaseCase{Ease::OutBack, 0.5f, 1.08770f}),
                         TestSupport::ReadableParamName());

class EaseEnds : public ::testing::TestWithParam<Ease> {};

TEST_P(EaseEnds, StartAtZeroEndAtOneAndClampProgress)
{
    EXPECT_NEAR(Easing::Evaluate(GetParam(), 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(GetParam(), 1.0f), 1.0f, 1e-6f);
    // Without clamping, a squared curve such as InQuad would give 4 here instead of 0.
    EXPECT_NEAR(Easing::Evaluate(GetParam(), -2.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(Easing::Evaluate(GetParam(), 3.0f), 1.0f, 1e-6f);
}

INSTANTIATE_TEST_SUITE_P(AllEases, EaseEnds,
                         ::testing::Values(Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::InCubic,
                                           Ease::OutCubic, Ease::InOutCubic, Ease::InSine, Ease::OutSine,
                                           Ease::InOutSine, Ease::OutBack),
                         TestSupport::ReadableParamName());

TEST(EaseOutBack, OvershootSetsHowFarItSwingsPastTheEnd)
{
    // Peak of 1 + (s+1)u^3 + s u^2 (u = t - 1) lies at u = -2s / (3(s+1)).
    auto peak = [](float s) {
        const float u = -2.0f * s / (3.0f * (s + 1.0f));
        return Easing::Evaluate(Ease::OutBack, 1.0f + u, s);
    };
    // Putting that u into the curve gives a peak of 1 + 4s^3 / (27(s+1)^2), about 1.071 for s =
    // 1.4 and 1.090 for s = 1.6.
    EXPECT_NEAR(peak(Easing::DefaultOvershoot), 1.1002f, 1e-3f);
    EXPECT_GT(peak(1.6f), 1.0f);
    EXPECT_LT(peak(1.4f), peak(1.6f));
    // With s = 0 the curve shrinks to 1 + u^3, which is OutCubic; both give 0.875 at 0.5.
    EXPECT_NEAR(Easing::Evaluate(Ease::OutBack, 0.5f, 0.0f), Easing::Evaluate(Ease::OutCubic, 0.5f), 1e-6f);
}

} // namespace
