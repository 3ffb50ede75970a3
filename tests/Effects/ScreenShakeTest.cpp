/*
 * Runs a screen shaker frame by frame against a placed layout element and checks how far, how long
 * and around which point it moves. The fixture builds a scene with the element at a known rest and
 * the shaker already made, and a recorder turns the element's position after each frame into
 * offsets from that rest. The length of a recording is thus the shake's length in frames, at 60 a
 * second. Other cases take the target away to check the search for a new one and its warning.
 */
#include "Support/EffectsFixture.h"

#include "Effects/Feedback/ScreenShake.h"
#include "Engine/Base/Random.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/Canvas.h"

#include <cmath>
#include <vector>

namespace EffectsTest {
namespace {

using Kelvaro::Effects::ScreenShake;
using Engine::LogLevel;
using Engine::Vector2;

// Away from the origin on both axes, so a shaker that resets to zero instead of to its stored rest
// fails.
constexpr Vector2 Rest{12.0f, -7.0f};
constexpr const char* NoTargetWarning = "[ScreenShake] No GridFrame/Reels/Canvas found — shake will be a no-op";

class ScreenShakeTest : public EffectsFixture {
protected:
    void SetUp() override
    {
        EffectsFixture::SetUp();
        Frames(1);
        frame = MakeLayer("GridFrame");
        frame->SetAnchoredPosition(Rest);
        shaker = ScreenShake::EnsureInstance();
    }

    // Offsets from rest seen after each frame (the call's own step first) until the frame is at rest again.
    std::vector<Vector2> Record(const std::function<void()>& start, int limit = 200)
    {
        std::vector<Vector2> offsets;
        start();
        offsets.push_back(frame->AnchoredPosition() - Rest);
        // The comparison is exact, so a shake that stops a hair off rest runs on to the limit and
        // gives 201 entries. A call that moves nothing leaves just one.
        for (int i = 0; i < limit && frame->AnchoredPosition() != Rest; ++i) {
            Frames(1);
            offsets.push_back(frame->AnchoredPosition() - Rest);
        }
        return offsets;
    }

    static float Largest(const std::vector<Vector2>& offsets)
    {
        float largest = 0.0f;
        for (Vector2 offset : offsets) {
            // Each axis may swing up to the full intensity by itself, so the axes are compared one
            // at a time and not as a vector length.
            largest = std::max({largest, std::abs(offset.x), std::abs(offset.y)});
        }
        return largest;
    }

    Engine::Ref<Engine::RectTransform> frame;
    Engine::Ref<ScreenShake> shaker;
};

TEST_F(ScreenShakeTest, ClearPresetsShakeForTheirDurationAndEndExactlyAtRest)
{
    // Nine lines get the same shake as four, so the strength stops growing there.
    const struct {
        int lines;
        float intensity;
        float duration;
    } presets[] = {{1, 30, 0.32f}, {2, 48, 0.42f}, {3, 64, 0.50f}, {4, 80, 0.62f}, {9, 80, 0.62f}};
    for (const auto& preset : presets) {
        SCOPED_TRACE(preset.lines);
        // For 0.32 s the expected count is ceil(19.2) = 20 frames. For 0.50 s the small
        // subtraction keeps a quotient a hair above 30 from counting as 31.
        const std::vector<Vector2> offsets = Record([&] { shaker->ShakeForClear(preset.lines); });
        // One step per frame until t reaches the duration; that step is already at rest.
        EXPECT_EQ(static_cast<int>(offsets.size()), static_cast<int>(std::ceil(preset.duration / FrameSeconds - 1e-3f)));
        EXPECT_EQ(frame->AnchoredPosition(), Rest);
        EXPECT_LE(Largest(offsets), preset.intensity);
        EXPECT_GT(Largest(offsets), 0.4f * preset.intensity);
        Frames(2);
    }
}

TEST_F(ScreenShakeTest, TheSwingFollowsTheDampedOscillationFromARandomPhase)
{
    // Seeding twice alike lets the test draw the same phase as the shake, which holds while that
    // phase is the first number taken after seeding and comes from the same range.
    Engine::Random::InitState(5);
    const float seed = Engine::Random::Range(0.0f, 1000.0f);
    Engine::Random::InitState(5);
    shaker->ShakeForGameOver();
    float t = 0.0f;
    for (int step = 0; step < 10; ++step) {
        // The call has already run its first step, so time advances before the first check: at
        // step 0, t is 1/60 s and damp is (1 - 0.0238) squared, about 0.95.
        t += FrameSeconds;
        const float damp = (1.0f - t / 0.7f) * (1.0f - t / 0.7f);
        const Vector2 offset = frame->AnchoredPosition() - Rest;
        EXPECT_NEAR(offset.x, std::sin((seed + t) * 47.0f) * 54.0f * damp, 0.05f) << step;
        EXPECT_NEAR(offset.y, std::cos((seed + t) * 53.0f) * 54.0f * damp, 0.05f) << step;
        Frames(1);
    }
}

TEST_F(ScreenShakeTest, PowerShakeAndQuietRequests)
{
    EXPECT_EQ(Record([&] { shaker->ShakeForPower(); }).size(), 27u);
    for (int lines : {0, -3}) {
        shaker->ShakeForClear(lines);
        EXPECT_EQ(frame->AnchoredPosition(), Rest);
    }
    shaker->ShakeForPlace();
    Frames(1);
    EXPECT_EQ(frame->AnchoredPosition(), Rest);
    EXPECT_EQ(LogCount(LogLevel::Warning), 0);
}

TEST_F(ScreenShakeTest, RequestsWithoutStrengthOrTimeLeaveARunningShakeAlone)
{
    shaker->Shake(40.0f, 0.5f);
    Frames(3);
    const Vector2 before = frame->AnchoredPosition();
    // Each pair has a zero or negative member; such a request must neither restart the clock nor
    // replace the intensity.
    for (auto [intensity, duration] : {std::pair{5.0f, 0.0f}, std::pair{0.0f, 1.0f}, std::pair{-1.0f, -1.0f}}) {
        shaker->Shake(intensity, duration);
    }
    EXPECT_EQ(frame->AnchoredPosition(), before) << "no new step ran";
    const int framesLeft = FramesUntil([&] { return frame->AnchoredPosition() == Rest; });
    // 0.5 s is 30 steps, of which the call took one and the three frames took theirs, leaving 26.
    EXPECT_EQ(framesLeft, 30 - 1 - 3);
}

TEST_F(ScreenShakeTest, AWeakShakeReplacesAStrongOneAndReturnsToTheFirstRest)
{
    shaker->Shake(80.0f, 0.62f);
    Frames(5);
    ASSERT_NE(frame->AnchoredPosition(), Rest);
    // Offsets are still measured from the first rest. Had the second shake taken the displaced
    // position as its rest, the recording would not end there.
    const std::vector<Vector2> weak = Record([&] { shaker->Shake(2.0f, 0.2f); });
    EXPECT_LE(Largest(weak), 2.0f);
    EXPECT_EQ(weak.size(), 12u);
    EXPECT_EQ(frame->AnchoredPosition(), Rest);
    Frames(60);
    EXPECT_EQ(frame->AnchoredPosition(), Rest) << "the strong shake never resumes";
}

TEST_F(ScreenShakeTest, SlowMotionDoesNotStretchAShake)
{
    Engine::Time::SetTimeScale(0.35f);
    Frames(1);
    // Unscaled, 0.32 s takes 20 frames; on time scaled by 0.35 it would take 55.
    EXPECT_EQ(Record([&] { shaker->ShakeForClear(1); }).size(), 20u);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ScreenShakeTest, SetTargetTakesTheCurrentPlaceAsRestAndMovesNothing)
{
    Engine::Ref<Engine::RectTransform> other = MakeLayer("Other");
    other->SetAnchoredPosition({300.0f, 40.0f});
    shaker->ShakeForClear(1);
    shaker->SetTarget(other);
    EXPECT_EQ(other->AnchoredPosition(), Vector2(300.0f, 40.0f));
    shaker->ShakeForClear(2);
    EXPECT_TRUE(FramesUntil([&] { return other->AnchoredPosition() == Vector2(300.0f, 40.0f); }) > 0);
    EXPECT_NE(frame->AnchoredPosition(), Rest) << "the old target keeps where the stopped shake left it";
}

TEST_F(ScreenShakeTest, TheSearchTriesGridFrameGridReelsThenACanvas)
{
    shaker->SetTarget(nullptr);
    frame->GetGameObject()->SetActive(false);
    // Reels is made before Grid, so finding Grid first comes from the order of names and not of
    // creation.
    Engine::Ref<Engine::RectTransform> reels = MakeLayer("Reels");
    Engine::Ref<Engine::RectTransform> grid = MakeLayer("Grid");
    shaker->ShakeForClear(1);
    EXPECT_EQ(shaker->Target(), grid);

    shaker->SetTarget(nullptr);
    grid->GetGameObject()->SetActive(false);
    shaker->ShakeForClear(1);
    EXPECT_EQ(shaker->Target(), reels);

    shaker->SetTarget(nullptr);
    reels->GetGameObject()->SetActive(false);
    Engine::Ref<Engine::Canvas> disabled = Engine::GameObject::Create("Off")->AddComponent<Engine::Canvas>();
    disabled->SetEnabled(false);
    Engine::Ref<Engine::Canvas> canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    shaker->ShakeForClear(1);
    EXPECT_EQ(shaker->Target(), canvas->GetTransform());
    EXPECT_EQ(LogCount(LogLevel::Warning), 0);
}

TEST_F(ScreenShakeTest, WithNothingToShakeEveryRequestWarnsAndMovesNothing)
{
    shaker->SetTarget(nullptr);
    frame->GetGameObject()->SetActive(false);
    shaker->ShakeForClear(1);
    shaker->ShakeForGameOver();
    EXPECT_EQ(LogCount(LogLevel::Warning, NoTargetWarning), 2);
    shaker->Shake(0.0f, 1.0f);
    EXPECT_EQ(LogCount(LogLevel::Warning, NoTargetWarning), 2) << "an empty request does not search";
    // Bringing the element back must not start one of the earlier requests late.
    frame->GetGameObject()->SetActive(true);
    Frames(3);
    EXPECT_EQ(frame->AnchoredPosition(), Rest);
}

TEST_F(ScreenShakeTest, OneShakerPerScene)
{
    EXPECT_EQ(shaker->GetGameObject()->Name(), "ScreenShake_Auto");
    EXPECT_EQ(ScreenShake::EnsureInstance(), shaker);
    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("Second");
    second->AddComponent<ScreenShake>();
    Frames(1);
    // The reference turns empty once its object is destroyed: the second shaker takes its whole
    // object with it, not just the component.
    EXPECT_FALSE(second);
    EXPECT_EQ(ScreenShake::Instance(), shaker);

    Engine::Object::Destroy(shaker->GetGameObject());
    Frames(1);
    EXPECT_FALSE(ScreenShake::Instance());
}

} // namespace
} // namespace EffectsTest
