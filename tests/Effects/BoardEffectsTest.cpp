/*
 * Runs the board's flash and danger border frame by frame and compares image colours with values
 * worked out in the test. A pulse finds its background image by object name, takes its first step
 * inside the call and advances in scaled time until the resting colour is back. The border follows
 * the danger level: clear below 0.7, a sine of scaled time from there up. Frame counts rest on
 * steps of 1/60 s.
 */
#include "Support/EffectsFixture.h"

#include "Effects/Feedback/BoardEffects.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/Image.h"

#include <cmath>
#include <numbers>

namespace EffectsTest {
namespace {

using Engine::Color;
using Kelvaro::Effects::BoardEffects;

// The channels differ and alpha is below 1, so a swapped channel or a changed alpha would show.
// Adding 0.18 to the largest colour channel, 0.3, stays well under 1.
constexpr Color Resting{0.1f, 0.2f, 0.3f, 0.9f};

class BoardEffectsTest : public EffectsFixture {
protected:
    void SetUp() override
    {
        EffectsFixture::SetUp();
        Frames(1);
        effects = Engine::GameObject::Create("BoardEffects")->AddComponent<BoardEffects>();
    }

    static Engine::Ref<Engine::Image> MakeImage(const char* name, Color color)
    {
        Engine::Ref<Engine::Image> image = Engine::GameObject::Create(name)->AddComponent<Engine::Image>();
        image->color = color;
        return image;
    }

    Engine::Ref<BoardEffects> effects;
};

TEST_F(BoardEffectsTest, APulseBrightensAlongAHalfSineAndRestoresTheRestingColourExactly)
{
    Engine::Ref<Engine::Image> frame = MakeImage("GridFrame", Resting);
    effects->Pulse();
    EXPECT_EQ(effects->background, frame);
    float peak = 0.0f;
    int steps = 1;
    // The first colour read is already step 1, made inside Pulse. The limit of 100 ends the loop
    // if the colour does not come back.
    while (frame->color != Resting && steps < 100) {
        const float k = frame->color.r - Resting.r;
        EXPECT_NEAR(frame->color.g - Resting.g, k, 1e-6f);
        EXPECT_EQ(frame->color.a, Resting.a);
        peak = std::max(peak, k);
        Frames(1);
        ++steps;
    }
    // No step lands on the middle of the flash at 0.09 s: step 5, at 0.0833 s, gives 0.18 ×
    // sin(0.463π) ≈ 0.179, which the tolerance covers.
    EXPECT_NEAR(peak, 0.18f, 0.002f);
    EXPECT_EQ(steps, 12) << "11 steps of 1/60 s reach 0.18 s; the frame after restores the colour exactly";
    EXPECT_EQ(frame->color, Resting);
}

TEST_F(BoardEffectsTest, ASecondPulseRestartsAroundTheFirstRestingColour)
{
    Engine::Ref<Engine::Image> frame = MakeImage("GridFrame", Resting);
    effects->Pulse();
    Frames(6);
    const float midway = frame->color.r - Resting.r;
    effects->Pulse();
    EXPECT_LT(frame->color.r - Resting.r, midway) << "the flash starts again from its beginning";
    // Had the second pulse taken the half-bright colour as its resting colour, the image would
    // stay too bright and this wait would not end at 11, the frames a lone pulse needs after its
    // call.
    EXPECT_EQ(FramesUntil([&] { return frame->color == Resting; }), 11);
}

TEST_F(BoardEffectsTest, TheSearchPrefersAGridFrameImageThenReels)
{
    // This object has the preferred name but no Image, so the search has to go on to the next
    // name.
    Engine::GameObject::Create("GridFrame");
    Engine::Ref<Engine::Image> reels = MakeImage("Reels", Resting);
    effects->Pulse();
    EXPECT_EQ(effects->background, reels);
    EXPECT_NE(reels->color, Resting);
}

TEST_F(BoardEffectsTest, WithoutAnImagePulseDoesNothingAndSaysNothing)
{
    Engine::Ref<Engine::Image> hidden = MakeImage("GridFrame", Resting);
    hidden->GetGameObject()->SetActive(false);
    effects->Pulse();
    Frames(2);
    EXPECT_FALSE(effects->background);
    EXPECT_EQ(hidden->color, Resting);
    EXPECT_EQ(LogCount(Engine::LogLevel::Warning) + LogCount(Engine::LogLevel::Error), 0);
}

TEST_F(BoardEffectsTest, SlowMotionStretchesThePulse)
{
    Engine::Ref<Engine::Image> frame = MakeImage("GridFrame", Resting);
    Engine::Time::SetTimeScale(0.35f);
    // Pulse takes its first step at once, so a frame has to pass at the new scale beforehand.
    Frames(1);
    effects->Pulse();
    const int frames = FramesUntil([&] { return frame->color == Resting; });
    // At 0.35 a frame advances the flash by about 0.0058 s, so 0.18 s takes 31 steps; the added 1
    // is the step made inside the call.
    EXPECT_NEAR((frames + 1) * FrameSeconds, 0.18f / 0.35f, 2 * FrameSeconds);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(BoardEffectsTest, DangerLevelIsClamped)
{
    for (auto [given, kept] : {std::pair{1.7f, 1.0f}, std::pair{-0.2f, 0.0f}, std::pair{0.42f, 0.42f}}) {
        effects->SetDangerLevel(given);
        EXPECT_FLOAT_EQ(effects->DangerLevel(), kept);
    }
}

TEST_F(BoardEffectsTest, TheBorderBreathesFasterAndStrongerAsTheBoardFills)
{
    // Frequency and amplitude rise linearly from level 0.7 to 1: the middle row, 0.85, has (2 +
    // 6.5) / 2 = 4.25 and (0.3 + 0.85) / 2 = 0.575.
    const struct {
        float level;
        float frequency;
        float amplitude;
    } cases[] = {{0.7f, 2.0f, 0.3f}, {0.85f, 4.25f, 0.575f}, {1.0f, 6.5f, 0.85f}};
    Engine::Ref<Engine::Image> border = MakeImage("Border", Color::White());
    effects->dangerBorder = border;
    for (const auto& danger : cases) {
        SCOPED_TRACE(danger.level);
        effects->SetDangerLevel(danger.level);
        float highest = 0.0f;
        float lowest = 1.0f;
        // 120 frames are 2 s, four full cycles at the slowest frequency, so the samples come close
        // to both the top and the bottom of the wave.
        for (int frame = 0; frame < 120; ++frame) {
            Frames(1);
            const float phase = Engine::Time::ScaledTime() * danger.frequency * std::numbers::pi_v<float> * 2.0f;
            EXPECT_NEAR(border->color.a, danger.amplitude * (std::sin(phase) * 0.5f + 0.5f), 1e-4f);
            EXPECT_EQ(border->color.r, 1.0f);
            EXPECT_FLOAT_EQ(border->color.g, 0.2f);
            EXPECT_FLOAT_EQ(border->color.b, 0.2f);
            highest = std::max(highest, border->color.a);
            lowest = std::min(lowest, border->color.a);
        }
        EXPECT_NEAR(highest, danger.amplitude, 0.02f);
        EXPECT_NEAR(lowest, 0.0f, 0.02f);
    }
}

TEST_F(BoardEffectsTest, BelowSeventyPercentTheBorderIsClearAndKeepsItsRed)
{
    Engine::Ref<Engine::Image> border = MakeImage("Border", Color::White());
    effects->dangerBorder = border;
    Frames(1);
    EXPECT_EQ(border->color, Color(1.0f, 1.0f, 1.0f, 0.0f)) << "a full-alpha border set in the scene goes clear at once";

    effects->SetDangerLevel(0.9f);
    Frames(10);
    // Just under the threshold, alpha drops to 0 but the tint of the danger phase stays; in the
    // first check the border was still untinted white.
    effects->SetDangerLevel(0.69f);
    Frames(1);
    EXPECT_EQ(border->color.a, 0.0f);
    EXPECT_EQ(border->color.r, 1.0f);
    EXPECT_FLOAT_EQ(border->color.g, 0.2f);
}

TEST_F(BoardEffectsTest, OneBoardEffectsPerScene)
{
    Engine::Ref<Engine::GameObject> second = Engine::GameObject::Create("Second");
    second->AddComponent<BoardEffects>();
    Frames(1);
    EXPECT_FALSE(second);
    EXPECT_EQ(BoardEffects::Instance(), effects);
    Engine::Object::Destroy(effects->GetGameObject());
    Frames(1);
    EXPECT_FALSE(BoardEffects::Instance());
}

} // namespace
} // namespace EffectsTest
