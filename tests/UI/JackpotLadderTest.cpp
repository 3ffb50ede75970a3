/*
 * Binds jackpot meters to the pills of a ladder and checks the texts, fill widths and tints that
 * come out, then pulses a tier and checks the scale. The fixture gives the state four meters with
 * a Max of 100, so a Fill reads as a percentage. A test first puts pills into the ladder, then
 * sets a meter, then calls Bind; the pulse tests skip the meters and step frames instead. Sixty
 * frames make a second here, which the time-based checks rely on.
 */
#include "Support/WidgetFixture.h"

#include "Core/GameState.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/Image.h"
#include "UI/Hud/JackpotLadderController.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace UiTest {
namespace {

using Kelvaro::Core::GameState;
using Kelvaro::Core::JackpotState;
using Kelvaro::Core::JackpotTier;
using Kelvaro::UI::JackpotLadderController;

class JackpotLadderTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        ladder = AddToCanvas<JackpotLadderController>("Ladder");
        for (JackpotTier tier : {JackpotTier::Mini, JackpotTier::Minor, JackpotTier::Major, JackpotTier::Grand}) {
            JackpotState meter;
            meter.Tier = tier;
            meter.Max = 100;
            state.Jackpots.push_back(meter);
        }
    }

    // The value text hangs directly under the pill's rectangle, because a pulse is expected to
    // scale the text's parent. The fill starts with a width of 0 inside a track of parentWidth, so
    // a width seen later comes from Bind.
    JackpotLadderController::Pill MakePill(JackpotTier tier, float parentWidth = 200.0f)
    {
        Engine::Ref<Engine::RectTransform> pillRect = MakeRect("Pill", ladder->GetTransform(), {parentWidth, 60.0f});
        JackpotLadderController::Pill pill;
        pill.tier = tier;
        pill.nameText = MakeText("Name");
        pill.valueText = MakeRect("Value", pillRect)->GetGameObject()->AddComponent<Engine::Text>();
        Engine::Ref<Engine::RectTransform> track = MakeRect("Track", pillRect, {parentWidth, 10.0f});
        pill.fillBar = MakeImage("Fill", track, {0.0f, 10.0f});
        // An alpha below 1 shows whether a tint leaves the alpha alone.
        pill.fillBar->color = Engine::Color(0.2f, 0.4f, 0.9f, 0.8f);
        return pill;
    }

    // GetJackpot is dereferenced unchecked, so the tier must be one of those SetUp added.
    void SetMeter(JackpotTier tier, int fill, std::int64_t value)
    {
        state.GetJackpot(tier)->Fill = fill;
        state.GetJackpot(tier)->Value = value;
    }

    Engine::Ref<JackpotLadderController> ladder;
    GameState state;
};

TEST_F(JackpotLadderTest, PillShowsPrizeNameAndFillByWidth)
{
    ladder->pills.push_back(MakePill(JackpotTier::Major));
    SetMeter(JackpotTier::Major, 50, 1000000);
    ladder->Bind(state);

    const auto& pill = ladder->pills[0];
    EXPECT_EQ(pill.valueText->text, "1,000,000");
    EXPECT_EQ(pill.nameText->text, "MAJOR");
    // 50 of 100 on a track 200 wide gives 100; the height must stay as built.
    EXPECT_FLOAT_EQ(pill.fillBar->GetRectTransform()->SizeDelta().x, 100.0f);
    EXPECT_FLOAT_EQ(pill.fillBar->GetRectTransform()->SizeDelta().y, 10.0f);
    EXPECT_EQ(pill.fillBar->color, Engine::Color(0.2f, 0.4f, 0.9f, 0.8f)) << "no tint below 80 percent";
}

TEST_F(JackpotLadderTest, FillWithoutARectangleParentMeasuresAgainstAHundred)
{
    JackpotLadderController::Pill pill = MakePill(JackpotTier::Mini);
    Engine::Ref<Engine::GameObject> plain = Engine::GameObject::Create("Plain");
    // A plain object has no rectangle to measure, so the width falls back to 100 and half of it is
    // 50. The local pill still sees the result, since its copy in the ladder refers to the same
    // image.
    pill.fillBar->GetTransform()->SetParent(plain->GetTransform(), false);
    ladder->pills.push_back(pill);
    SetMeter(JackpotTier::Mini, 50, 10);
    ladder->Bind(state);
    EXPECT_FLOAT_EQ(pill.fillBar->GetRectTransform()->SizeDelta().x, 50.0f);
}

TEST_F(JackpotLadderTest, NearFullTintMovesTowardGoldWithinItsBoundAndLeavesOnceBelow)
{
    ladder->pills.push_back(MakePill(JackpotTier::Grand));
    const Engine::Color rest = ladder->pills[0].fillBar->color;
    const Engine::Color gold(1.0f, 0.95f, 0.45f, rest.a);
    struct Case {
        int fill;
        float maxShare;
    };
    // At a fill of 80 the tint may go at most halfway to gold, at 100 all the way.
    for (const Case& c : {Case{80, 0.5f}, Case{100, 1.0f}}) {
        float largest = 0.0f;
        for (int i = 0; i < 30; ++i) {
            Frames(1);
            SetMeter(JackpotTier::Grand, c.fill, 5);
            ladder->Bind(state);
            const Engine::Color now = ladder->pills[0].fillBar->color;
            // Measured on blue, which runs from 0.9 at rest down to 0.45 at gold: a blue of 0.675
            // is a share of 0.5.
            const float share = (now.b - rest.b) / (gold.b - rest.b);
            EXPECT_LE(share, c.maxShare + 1e-4f) << c.fill;
            EXPECT_FLOAT_EQ(now.a, rest.a);
            largest = std::max(largest, share);
        }
        EXPECT_GT(largest, c.maxShare * 0.8f) << "the glint reaches near its bound within half a second";
    }

    // The comparison is exact, so the resting colour must survive the tinting unchanged.
    SetMeter(JackpotTier::Grand, 10, 5);
    ladder->Bind(state);
    EXPECT_EQ(ladder->pills[0].fillBar->color, rest) << "after a payout the bar shows its own colour again";
}

TEST_F(JackpotLadderTest, PulseSwellsEveryPillOfTheTierAndReturnsToRest)
{
    ladder->pills.push_back(MakePill(JackpotTier::Major));
    ladder->pills.push_back(MakePill(JackpotTier::Minor));
    ladder->pills.push_back(MakePill(JackpotTier::Major));
    ladder->PulseTier(JackpotTier::Major);
    Frames(18);

    auto scaleOf = [&](int i) { return ladder->pills[i].valueText->GetTransform()->Parent()->LocalScale().x; };
    EXPECT_NEAR(scaleOf(0), 1.15f, 0.005f) << "peaks 0.3 s in";
    EXPECT_FLOAT_EQ(scaleOf(1), 1.0f);
    EXPECT_NEAR(scaleOf(2), 1.15f, 0.005f);
    // 42 frames make 0.7 s, by which time the scale must be exactly 1 again.
    Frames(24);
    EXPECT_FLOAT_EQ(scaleOf(0), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf(2), 1.0f);
}

TEST_F(JackpotLadderTest, PulseWithoutRectangleParentSwellsTheTextAndWithoutTextNothing)
{
    JackpotLadderController::Pill loose = MakePill(JackpotTier::Mini);
    // Under a plain parent the text itself has to swell.
    loose.valueText->GetTransform()->SetParent(Engine::GameObject::Create("Plain")->GetTransform(), false);
    JackpotLadderController::Pill empty = MakePill(JackpotTier::Mini);
    empty.valueText = nullptr;
    ladder->pills = {loose, empty};
    ladder->PulseTier(JackpotTier::Mini);
    Frames(18);
    EXPECT_NEAR(loose.valueText->GetTransform()->LocalScale().x, 1.15f, 0.005f);
}

TEST_F(JackpotLadderTest, MissingMeterOrStateLeavesThePillAlone)
{
    ladder->pills.push_back(MakePill(JackpotTier::Grand));
    ladder->pills[0].valueText->text = "old";
    // No meter is added to this state, so the Grand pill has nothing to show.
    GameState empty;
    ladder->Bind(empty);
    EXPECT_EQ(ladder->pills[0].valueText->text, "old");
    EXPECT_FALSE(LogContains("[JackpotLadder]"));
}

} // namespace
} // namespace UiTest
