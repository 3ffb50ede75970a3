/*
 * Throws bursts of confetti into a layer and checks the pieces' number, size, colour, motion and
 * lifetime. Burst creates the pieces under the layer and takes their first step at once, so the
 * steps taken are one more than the frames run since. Bursts in the same layer share one runner
 * component. The pieces fall, spin and fade for 0.7 s of scaled time and are then destroyed.
 */
#include "Support/EffectsFixture.h"

#include "Effects/Feedback/Confetti.h"
#include "Effects/Feedback/ConfettiRunner.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"

#include <algorithm>

namespace EffectsTest {
namespace {

using Engine::Color;
using Engine::Vector3;
using Kelvaro::Effects::Confetti;
using Kelvaro::Effects::ConfettiRunner;

constexpr Vector3 Cell{40.0f, -80.0f, 0.0f};

class ConfettiTest : public EffectsFixture {
protected:
    void SetUp() override
    {
        EffectsFixture::SetUp();
        Frames(1);
        layer = MakeLayer();
    }

    std::vector<Engine::Ref<Engine::GameObject>> Pieces() const { return ChildrenNamed(layer, "Confetti"); }
    int Runners(const Engine::Ref<Engine::RectTransform>& under) const
    {
        return static_cast<int>(under->GetComponentsInChildren<ConfettiRunner>(true).size());
    }

    Engine::Ref<Engine::RectTransform> layer;
};

TEST_F(ConfettiTest, NoPiecesNoRunnerForACountBelowOneOrNoLayer)
{
    Confetti::Burst(layer, Cell, 0);
    Confetti::Burst(layer, Cell, -3);
    // The count is valid here, so the null layer alone has to stop the burst.
    Confetti::Burst(nullptr, Cell, 5);
    EXPECT_EQ(layer->ChildCount(), 0);
}

TEST_F(ConfettiTest, ABurstPlacesPlainSquaresAtThePointOnOneRunnerPerLayer)
{
    Confetti::Burst(layer, Cell, 8);
    // Asserted, because with no pieces the loop below would check nothing and pass.
    ASSERT_EQ(Pieces().size(), 8u);
    for (const auto& piece : Pieces()) {
        Engine::Ref<Engine::RectTransform> rect = piece->GetComponent<Engine::RectTransform>();
        const float size = rect->SizeDelta().x;
        EXPECT_GE(size, 14.0f);
        EXPECT_LE(size, 24.0f);
        EXPECT_EQ(rect->SizeDelta().y, size);
        Engine::Ref<Engine::Image> image = piece->GetComponent<Engine::Image>();
        EXPECT_FALSE(image->sprite);
        EXPECT_FALSE(image->raycastTarget);
        const float distance = Vector3::Distance(rect->Position(), Cell);
        // The pieces have already moved for one step of 1/60 s, so the bound is (520 + 220) / 60 +
        // 1, about 13.3 units, and not zero.
        EXPECT_LT(distance, 520.0f / 60.0f + 220.0f / 60.0f + 1.0f) << "one step away from the point";
    }
    Confetti::Burst(layer, Cell, 3);
    EXPECT_EQ(Runners(layer), 1) << "a second burst reuses the runner";
    Engine::Ref<Engine::RectTransform> other = MakeLayer("Other");
    Confetti::Burst(other, Cell, 2);
    EXPECT_EQ(Runners(other), 1);
    EXPECT_EQ(Runners(layer), 1);
}

TEST_F(ConfettiTest, ATintColoursEveryPieceElseThePaletteDoes)
{
    const Color tint{0.1f, 0.9f, 0.4f, 1.0f};
    Confetti::Burst(layer, Cell, 20, tint);
    for (const auto& piece : Pieces()) {
        EXPECT_EQ(piece->GetComponent<Engine::Image>()->color, tint);
    }
    // One second outlasts the 0.7 s life, so no tinted piece is left to fail the palette check.
    Frames(60);
    // Two hundred pieces give each of the seven colours ample chance to turn up.
    Confetti::Burst(layer, Cell, 200);
    std::vector<Color> seen;
    for (const auto& piece : Pieces()) {
        const Color color = piece->GetComponent<Engine::Image>()->color;
        EXPECT_NE(std::find(Confetti::DefaultPalette.begin(), Confetti::DefaultPalette.end(), color),
                  Confetti::DefaultPalette.end());
        if (std::find(seen.begin(), seen.end(), color) == seen.end()) {
            seen.push_back(color);
        }
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST_F(ConfettiTest, PiecesFallSpinAndFadeOutWithinPointSevenSeconds)
{
    Confetti::Burst(layer, Cell, 30);
    const auto pieces = Pieces();
    std::vector<float> startRotations;
    for (const auto& piece : pieces) {
        startRotations.push_back(piece->GetTransform()->LocalRotationZ());
    }
    Frames(20);
    // 21 steps of 1/60 s: t = 0.35, alpha 1 - 0.5².
    for (const auto& piece : pieces) {
        EXPECT_NEAR(piece->GetComponent<Engine::CanvasGroup>()->alpha, 0.75f, 1e-4f);
    }
    // This leads to step 41 at 0.683 s, just before the end, so the pieces still exist and have
    // had nearly their whole life to fall.
    Frames(20);
    float lowest = 0.0f;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_TRUE(pieces[i]);
        lowest = std::min(lowest, pieces[i]->GetTransform()->Position().y - Cell.y);
        EXPECT_NE(pieces[i]->GetTransform()->LocalRotationZ(), startRotations[i]);
    }
    EXPECT_LT(lowest, -100.0f) << "gravity pulls them down";
    // One more step reaches 0.7 s; the other frames allowed leave room for the removal itself.
    const int left = FramesUntil([&] { return Pieces().empty(); });
    EXPECT_GE(left, 1);
    EXPECT_LE(left, 3);
}

TEST_F(ConfettiTest, TheLastStepShowsAPieceFullyTransparent)
{
    Confetti::Burst(layer, Cell, 1);
    Engine::Ref<Engine::GameObject> piece = Pieces().front();
    float lastAlpha = 1.0f;
    // An object marked for destruction can still be there for a while, so it is left out;
    // lastAlpha then holds the last value the piece showed while alive.
    while (piece && !piece->IsPendingDestroy()) {
        lastAlpha = piece->GetComponent<Engine::CanvasGroup>()->alpha;
        Frames(1);
    }
    EXPECT_LE(lastAlpha, 1e-5f);
}

TEST_F(ConfettiTest, SlowMotionKeepsPiecesLongerInRealTime)
{
    Engine::Time::SetTimeScale(0.5f);
    Frames(1);
    Confetti::Burst(layer, Cell, 5);
    const int frames = FramesUntil([&] { return Pieces().empty(); });
    // 0.7 s of scaled time at half speed is 1.4 s of real time, or 84 frames.
    EXPECT_NEAR(frames * FrameSeconds, 1.4f, 3 * FrameSeconds);
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(ConfettiTest, PiecesGoWithTheirLayer)
{
    Confetti::Burst(layer, Cell, 5);
    Engine::Object::Destroy(layer->GetGameObject());
    Frames(2);
    // The search is not tied to the layer, so a runner or piece left elsewhere would be found too.
    // CanvasGroup stands for the pieces, which carry one for their fade.
    EXPECT_TRUE(Engine::GameObject::FindObjectsOfType<ConfettiRunner>(true).empty());
    EXPECT_TRUE(Engine::GameObject::FindObjectsOfType<Engine::CanvasGroup>(true).empty());
}

} // namespace
} // namespace EffectsTest
