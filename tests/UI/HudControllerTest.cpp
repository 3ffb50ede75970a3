/*
 * Binds a game state to the HUD and reads back what the player would see, then watches the score
 * plate while it is punched. Texts change when Bind is called, so tests alter the state or the
 * culture first and bind again. The punch tests step frame by frame at 60 a second and look at
 * scale and tilt, both at their peaks and once everything is at rest.
 */
#include "Support/WidgetFixture.h"

#include "Core/GameData.h"
#include "Core/GameState.h"
#include "UI/Hud/HudController.h"
#include "UI/Text/SpriteNumber.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace UiTest {
namespace {

using Kelvaro::Core::GameState;
using Kelvaro::UI::HudController;

class HudControllerTest : public WidgetFixture {
protected:
    // Only texts are wired here. The sprite numbers and the game data stay unset, so each test
    // starts from the plain text form and adds what it needs.
    void SetUp() override
    {
        WidgetFixture::SetUp();
        hud = AddToCanvas<HudController>("Hud");
        hud->coinsText = MakeText("Coins");
        hud->gemsText = MakeText("Gems");
        hud->scoreText = MakeText("Score");
        hud->energyText = MakeText("Energy");
        hud->levelText = MakeText("Level");
        hud->tokensText = MakeText("Tokens");
        hud->streakText = MakeText("Streak");
        hud->multChip = MakeText("Mult");
    }

    Engine::Ref<HudController> hud;
    GameState state;
};

TEST_F(HudControllerTest, TextsShowBalancesWithGroupSeparatorsAndPlainCounts)
{
    state.Coins = 1234567;
    state.Gems = 1500;
    state.Score = 42;
    state.Energy = 7;
    state.CurrentLevel = 12;
    state.LoyaltyTokens = 25000;
    hud->Bind(state);

    EXPECT_EQ(hud->coinsText->text, "1,234,567");
    EXPECT_EQ(hud->gemsText->text, "1,500");
    EXPECT_EQ(hud->scoreText->text, "42");
    // No game data is wired, so the maximum shown is the HUD's own 30; the next test replaces it
    // with 50.
    EXPECT_EQ(hud->energyText->text, "7/30");
    EXPECT_EQ(hud->levelText->text, "LVL 12");
    EXPECT_EQ(hud->tokensText->text, "25,000");

    Engine::TextFormat::SetCurrentCulture({".", ","});
    hud->Bind(state);
    EXPECT_EQ(hud->coinsText->text, "1.234.567") << "the current culture's separator";
}

TEST_F(HudControllerTest, EnergyShowsTheDataMaximumWhenGiven)
{
    auto data = std::make_shared<Kelvaro::Core::GameData>();
    data->EnergyMax = 50;
    hud->gameData = data;
    state.Energy = 7;
    hud->Bind(state);
    EXPECT_EQ(hud->energyText->text, "7/50");
}

TEST_F(HudControllerTest, ChipsShowAndHideByStreakAndMultiplier)
{
    struct Case {
        int streak;
        int mult;
        bool streakShown;
        std::string streakText;
        bool multShown;
        std::string multText;
    };
    // The combo text shows one more than the streak, so 1 gives x2 and 4 gives x5, while the
    // multiplier is shown as it is. A streak of 0 and a multiplier of 1 hide their chips, and the
    // text of a hidden chip is not checked.
    const Case cases[] = {
        {0, 1, false, "", false, ""},
        {1, 2, true, "COMBO x2", true, "x2 NEXT"},
        {4, 3, true, "COMBO x5", true, "x3 NEXT"},
    };
    for (const Case& c : cases) {
        state.WinStreak = c.streak;
        state.PendingMult = c.mult;
        hud->Bind(state);
        EXPECT_EQ(hud->streakText->GetGameObject()->ActiveSelf(), c.streakShown) << c.streak;
        EXPECT_EQ(hud->multChip->GetGameObject()->ActiveSelf(), c.multShown) << c.mult;
        if (c.streakShown) {
            EXPECT_EQ(hud->streakText->text, c.streakText);
        }
        if (c.multShown) {
            EXPECT_EQ(hud->multChip->text, c.multText);
        }
    }
}

TEST_F(HudControllerTest, AWiredSpriteNumberTakesThePlaceOfItsText)
{
    hud->scoreNumber = AddNumber("ScoreNumber", 300.0f);
    hud->coinsText->text = "untouched";
    hud->coinsNumber = AddNumber("CoinsNumber", 300.0f);
    state.Score = 321;
    state.Coins = 55;
    hud->Bind(state);

    EXPECT_EQ(hud->scoreNumber->Value(), 321);
    EXPECT_EQ(hud->coinsNumber->Value(), 55);
    EXPECT_EQ(hud->coinsText->text, "untouched");
    // The score text was never written, because the number took over. The fly target and the
    // digits now come from that number too.
    EXPECT_EQ(hud->scoreText->text, "");
    EXPECT_TRUE(hud->ScoreFlyTarget() == Engine::RefCast<Engine::RectTransform>(hud->scoreNumber->GetTransform()));
    EXPECT_EQ(&hud->GoldDigits(), &hud->scoreNumber->GetDigits());
}

TEST_F(HudControllerTest, WithoutScoreNumberTheTextIsTheTargetAndThereAreNoDigits)
{
    EXPECT_TRUE(hud->ScoreFlyTarget() == hud->scoreText->GetRectTransform());
    EXPECT_TRUE(hud->GoldDigits().empty());
    // With neither number nor text there is no plate left, and a punch must then simply do
    // nothing.
    hud->scoreText = nullptr;
    EXPECT_FALSE(hud->ScoreFlyTarget());
    hud->PunchScorePlate(1.0f);
}

TEST_F(HudControllerTest, ScorePunchIsClampedInSizeDurationAndTilt)
{
    struct Case {
        float magnitude;
        float punch;
        float seconds;
        float degrees;
    };
    // Punch and tilt are 0.3 and 12 degrees times the magnitude, which is held between 0.05 and
    // 1.5. So 0 still gives 0.015 and 0.6 degrees, and 3 gives 0.45 and 18 degrees, not 0.9 and
    // 36.
    const Case cases[] = {{0.0f, 0.015f, 0.25f, 0.6f}, {1.0f, 0.3f, 0.381f, 12.0f}, {3.0f, 0.45f, 0.45f, 18.0f}};
    for (const Case& c : cases) {
        Engine::Ref<Engine::RectTransform> plate = hud->ScoreFlyTarget();
        hud->PunchScorePlate(c.magnitude);
        float peakScale = 1.0f;
        float peakTilt = 0.0f;
        int frames = 0;
        // The plate is still at rest right after the call, so the first frame is run without
        // looking. The limit of 120 frames ends the loop if the plate never settles.
        while (frames < 120 && (frames == 0 || plate->LocalScale().x != 1.0f || plate->LocalRotationZ() != 0.0f)) {
            Frames(1);
            ++frames;
            peakScale = std::max(peakScale, plate->LocalScale().x);
            // A small tilt to the other side may read as 358 degrees; the remainder turns that
            // into -2, and its size is 2.
            const float tilt = std::fabs(std::remainder(plate->LocalRotationZ(), 360.0f));
            peakTilt = std::max(peakTilt, tilt);
        }
        SCOPED_TRACE(c.magnitude);
        EXPECT_LE(peakScale, 1.0f + c.punch + 1e-4f);
        // Frames sample the curve and can miss its very top, so half of the punch is enough to
        // show that it happened.
        EXPECT_GT(peakScale, 1.0f + c.punch * 0.5f);
        EXPECT_LE(peakTilt, c.degrees + 1e-3f);
        EXPECT_NEAR(frames / 60.0f, c.seconds, 2.0f / 60.0f) << "ends at rest after its duration";
    }
}

// Two clears in quick succession, in both orders of strength: the second punch and shake start from
// rest whatever the first left, and the plate ends upright at its size.
TEST_F(HudControllerTest, ASecondPunchRestartsTheScaleFromRest)
{
    struct Case {
        float first;
        int framesApart;
        float second;
    };
    // A strong punch before a weak one is the telling case: any remainder of the first would lift
    // the peak far above what the second allows.
    const Case cases[] = {{1.5f, 6, 0.05f}, {0.5f, 12, 1.3f}, {1.0f, 12, 1.0f}, {0.05f, 3, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.second << " after " << c.framesApart);
        Engine::Ref<Engine::RectTransform> plate = hud->ScoreFlyTarget();
        hud->PunchScorePlate(c.first);
        Frames(c.framesApart);
        // The first punch must still be under way, or the second would have nothing to interrupt
        // and the test would prove nothing.
        ASSERT_NE(plate->LocalScale().x, 1.0f);
        hud->PunchScorePlate(c.second);
        // The bound comes from the second punch alone: for 1.0 the peak may reach 1.3, whatever
        // scale the first had when it was cut off.
        const float secondPunch = 0.3f * std::max(c.second, HudController::MinPunch);
        float peak = 1.0f;
        // 60 frames are a full second, well beyond the longest punch of 0.45 s, so the plate has
        // to be at rest afterwards.
        for (int i = 0; i < 60; ++i) {
            Frames(1);
            peak = std::max(peak, plate->LocalScale().x);
        }
        EXPECT_LE(peak, 1.0f + secondPunch + 1e-4f) << "the first scale punch was stopped";
        EXPECT_FLOAT_EQ(plate->LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(plate->LocalRotationZ(), 0.0f);
    }
}

// The score number punches its own scale when a count-up changes its length or ends; a plate punch
// started in the same frame still ends at rest, however long the count runs.
TEST_F(HudControllerTest, APunchWithACountUpEndsAtRest)
{
    struct Case {
        int from;
        int to;
        float magnitude;
    };
    // The plate's punch outlasting the count and its closing punch, and the other way round.
    const Case cases[] = {{999, 1003, 1.3f}, {99, 100, 1.5f}, {40, 90000, 0.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        // Each case gets a new number, so the plate is asked for again afterwards; the one from
        // the case before is no longer the target.
        hud->scoreNumber = AddNumber("ScoreNumber" + std::to_string(c.to), 300.0f);
        Engine::Ref<Engine::RectTransform> plate = hud->ScoreFlyTarget();
        state.Score = c.from;
        hud->Bind(state);
        Frames(1);
        // No frame runs between this punch and the Bind that starts the count, so both work on the
        // same plate from the same frame on.
        hud->PunchScorePlate(c.magnitude);
        state.Score = c.to;
        hud->Bind(state);
        // 90 frames, or 1.5 s, leave room for the count, its closing punch and the plate's own
        // punch to finish.
        Frames(90);
        EXPECT_EQ(hud->scoreNumber->Value(), c.to);
        EXPECT_FLOAT_EQ(plate->LocalScale().x, 1.0f);
        EXPECT_FLOAT_EQ(plate->LocalRotationZ(), 0.0f);
    }
}

} // namespace
} // namespace UiTest
