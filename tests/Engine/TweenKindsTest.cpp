/*
 * Runs a table of tween kinds on one UI object under several time bases, and checks both when each
 * tween ends and what it leaves behind. The fixture gives the object known values; the test takes
 * a snapshot, starts the tween from its table row, steps a fixed number of frames and compares a
 * new snapshot with the one the row predicts. As a snapshot holds all the watched values, a tween
 * that disturbs a value it should leave alone fails too.
 */
#include "Support/TweenTestFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Random.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <tuple>

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector2;
using Engine::Vector3;

// One UI object whose every tweenable value starts somewhere known.
struct Subject {
    Ref<Engine::RectTransform> rect;
    Ref<Engine::Image> image;
    Ref<Engine::CanvasGroup> group;

    struct Values {
        Vector3 position;
        Vector3 scale;
        float rotation;
        Vector2 anchored;
        Color colour;
        float groupAlpha;
        // Compares exactly, which suits the paused case: there no value may drift at all.
        bool operator==(const Values&) const = default;
    };
    // Copies the values out, so a snapshot taken before the tween stays as it was while the object
    // changes.
    Values Now() const
    {
        return {rect->Position(),          rect->LocalScale(), rect->LocalRotationZ(), rect->AnchoredPosition(),
                image->color, group->alpha};
    }
};

// Equals 32 frames of 1/64 s. Binary floats hold both lengths exactly, so rounding cannot shift
// the frame on which a tween ends.
constexpr float Duration = 0.5f;

struct KindCase {
    // Goes into the test's name, so it must be unique in its table and hold only letters, digits
    // and underscores.
    const char* name;
    std::function<Tween(const Subject&)> start;
    // The values the tween leaves, given those it began with.
    std::function<Subject::Values(Subject::Values)> end;
};

// Position and anchored position shift together, so the end functions of the moves and the jump
// add the change of one to the other: going from anchored (10, 20) to (7, -3) changes position by
// (-3, -23). Punches, shakes and the delayed call return their input, as they must leave
// everything where it began.
const KindCase Kinds[] = {
    {"Scale", [](const Subject& s) { return Tweens::Scale(s.rect, Vector3(1.0f, 3.0f, 1.0f), Duration); },
     [](Subject::Values v) { v.scale = {1, 3, 1}; return v; }},
    {"UniformScale", [](const Subject& s) { return Tweens::Scale(s.rect, 0.5f, Duration); },
     [](Subject::Values v) { v.scale = {0.5f, 0.5f, 0.5f}; return v; }},
    {"RotateZ", [](const Subject& s) { return Tweens::RotateZ(s.rect, -45.0f, Duration); },
     [](Subject::Values v) { v.rotation = -45.0f; return v; }},
    {"Move", [](const Subject& s) { return Tweens::Move(s.rect, Vector3(-5.0f, 4.0f, 0.0f), Duration); },
     [](Subject::Values v) { v.anchored += Vector2(-5.0f, 4.0f) - v.position.XY(); v.position = {-5, 4, 0}; return v; }},
    {"MoveAnchored", [](const Subject& s) { return Tweens::MoveAnchored(s.rect, Vector2(7.0f, -3.0f), Duration); },
     [](Subject::Values v) { v.position += Vector3(Vector2(7.0f, -3.0f) - v.anchored); v.anchored = {7, -3}; return v; }},
    {"Jump", [](const Subject& s) { return Tweens::Jump(s.rect, Vector3(50.0f, 0.0f, 0.0f), 60.0f, 2, Duration); },
     [](Subject::Values v) { v.anchored += Vector2(50.0f, 0.0f) - v.position.XY(); v.position = {50, 0, 0}; return v; }},
    {"ImageColour", [](const Subject& s) { return Tweens::ToColor(s.image, Color(0.1f, 0.2f, 0.3f, 0.4f), Duration); },
     [](Subject::Values v) { v.colour = {0.1f, 0.2f, 0.3f, 0.4f}; return v; }},
    {"ImageFade", [](const Subject& s) { return Tweens::Fade(s.image, 0.0f, Duration); },
     [](Subject::Values v) { v.colour.a = 0.0f; return v; }},
    {"GroupFade", [](const Subject& s) { return Tweens::Fade(s.group, 0.25f, Duration); },
     [](Subject::Values v) { v.groupAlpha = 0.25f; return v; }},
    {"PunchScale",
     [](const Subject& s) { return Tweens::PunchScale(s.rect, Vector3(0.3f, 0.3f, 0.3f), Duration, 6, 0.6f); },
     [](Subject::Values v) { return v; }},
    {"PunchRotation", [](const Subject& s) { return Tweens::PunchRotation(s.rect, 12.0f, Duration, 3, 0.5f); },
     [](Subject::Values v) { return v; }},
    {"ShakePosition",
     [](const Subject& s) { return Tweens::ShakePosition(s.rect, Duration, Vector3(8.0f, 8.0f, 0.0f), 12, 60.0f); },
     [](Subject::Values v) { return v; }},
    {"ShakeRotation",
     [](const Subject& s) { return Tweens::ShakeRotation(s.rect, Duration, 12.0f, 12, 60.0f, false); },
     [](Subject::Values v) { return v; }},
    {"DelayedCall", [](const Subject&) { return Tweens::DelayedCall(Duration, [] {}); },
     [](Subject::Values v) { return v; }},
};

struct TimeBase {
    const char* name;
    bool unscaled;
    float timeScale;
    int framesToEnd; // of 1/64 s; 0: never moves
};

// The frame count is the duration divided by the time scale, or the plain duration when unscaled:
// 0.5 s at half speed takes 1 s, or 64 frames.
const TimeBase TimeBases[] = {
    {"Scaled", false, 1.0f, 32},          {"ScaledHalfSpeed", false, 0.5f, 64}, {"ScaledPaused", false, 0.0f, 0},
    {"UnscaledHalfSpeed", true, 0.5f, 32}, {"UnscaledPaused", true, 0.0f, 32},
};

// Without these overloads the test printer would show the parameters as raw bytes.
void PrintTo(const KindCase& kind, std::ostream* out) { *out << kind.name; }
void PrintTo(const TimeBase& time, std::ostream* out) { *out << time.name; }

class TweenKinds : public EngineTest::TweenTestFixture,
                   public ::testing::WithParamInterface<std::tuple<KindCase, TimeBase>> {
protected:
    void SetUp() override
    {
        TweenTestFixture::SetUp();
        // A fixed seed makes the shakes take the same path on each run.
        Engine::Random::InitState(11);
        auto object = Engine::GameObject::Create<Engine::RectTransform, Engine::Image, Engine::CanvasGroup>("Tweened");
        subject = {RefCast<Engine::RectTransform>(object->GetTransform()), object->GetComponent<Engine::Image>(),
                   object->GetComponent<Engine::CanvasGroup>()};
        subject.rect->SetAnchoredPosition({10.0f, 20.0f});
        subject.rect->SetLocalScale({2.0f, 2.0f, 2.0f});
        subject.rect->SetLocalRotationZ(30.0f);
        subject.image->color = Color(1.0f, 0.5f, 0.25f, 1.0f);
        subject.group->alpha = 0.75f;
    }
    void TearDown() override
    {
        TweenTestFixture::TearDown();
        Engine::Runtime::Reset();
    }

    // Placement and angle allow for rounding, while scale, colour and alpha must match exactly.
    // The angle is not wrapped, so 315 would not pass for -45.
    static void ExpectNear(const Subject::Values& actual, const Subject::Values& expected)
    {
        EXPECT_NEAR(Vector3::Distance(actual.position, expected.position), 0.0f, 1e-5f);
        EXPECT_EQ(actual.scale, expected.scale);
        EXPECT_NEAR(actual.rotation, expected.rotation, 1e-4f);
        EXPECT_NEAR(Vector2::Distance(actual.anchored, expected.anchored), 0.0f, 1e-4f);
        EXPECT_EQ(actual.colour, expected.colour);
        EXPECT_EQ(actual.groupAlpha, expected.groupAlpha);
    }

    Subject subject;
};

TEST_P(TweenKinds, EndOnTheirEndValueAfterTheirDurationInTheirOwnTime)
{
    const auto& [kind, time] = GetParam();
    const Subject::Values before = subject.Now();
    Tween tween = kind.start(subject).SetUnscaled(time.unscaled);
    if (time.framesToEnd == 0) {
        // Over three times the 64 frames of the slowest case that does end.
        Frames(200, time.timeScale);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_EQ(subject.Now(), before);
        return;
    }
    // Stops one frame short, so that a tween ending early fails here and one ending late fails
    // after the next frame.
    Frames(time.framesToEnd - 1, time.timeScale);
    EXPECT_TRUE(tween.IsActive());
    Frames(1, time.timeScale);
    EXPECT_FALSE(tween.IsActive());
    ExpectNear(subject.Now(), kind.end(before));
}

// Pairs each kind with each time base, giving names such as Scale_ScaledPaused.
INSTANTIATE_TEST_SUITE_P(KindsAndTimeBases, TweenKinds,
                         ::testing::Combine(::testing::ValuesIn(Kinds), ::testing::ValuesIn(TimeBases)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

} // namespace
