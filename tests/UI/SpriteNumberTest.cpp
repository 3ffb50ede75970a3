/*
 * Draws numbers through SpriteNumber and reads back its child images, their names, places, sizes
 * and sprites, then follows how the shown value and the scale move from frame to frame. SetValue
 * either draws at once or starts a count, and Frames lets the count, the punch and pending
 * destroys go on. A first value is drawn without counting, so the layout tests can look straight
 * after one SetValue. The tests that redraw the same number several times turn animation off
 * first, so that each SetValue shows its end state directly.
 */
#include "Support/WidgetFixture.h"

#include "Engine/Loop/Time.h"
#include "Engine/UI/Image.h"
#include "UI/Text/SpriteNumber.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace UiTest {
namespace {

using Kelvaro::UI::SpriteNumber;

class SpriteNumberTest : public WidgetFixture {
protected:
    Engine::Ref<SpriteNumber> MakeNumber(float width = 1000.0f) { return AddNumber("Number", width); }

    // The rects come in child order, which the layout tests read as left to right: front() is the
    // leading digit and back() the last one.
    std::vector<Engine::Ref<Engine::RectTransform>> DigitRects(const Engine::Ref<SpriteNumber>& number)
    {
        std::vector<Engine::Ref<Engine::RectTransform>> rects;
        Engine::Ref<Engine::Transform> host = number->GetTransform();
        for (int i = 0; i < host->ChildCount(); ++i) {
            Engine::Ref<Engine::Transform> child = host->GetChild(i);
            // Spare images stay children while hidden, and a destroyed child stays in the list
            // until the frame ends, so both have to be passed over to get what is on show.
            if (child->GetGameObject()->ActiveSelf() && !child->GetGameObject()->IsPendingDestroy()) {
                rects.push_back(Engine::RefCast<Engine::RectTransform>(child));
            }
        }
        return rects;
    }

    // The largest scale reached over the frames, and whether the scale was back at one at the end.
    float PeakScale(const Engine::Ref<SpriteNumber>& number, int frames)
    {
        // Read once before the first frame as well, so a scale already raised when the call starts
        // is not missed.
        float peak = number->GetTransform()->LocalScale().x;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            peak = std::max(peak, number->GetTransform()->LocalScale().x);
        }
        return peak;
    }
};

// The cases fit 0.2 s plus 0.0001 s for each unit of distance, capped at 0.6 s: 420 to 500 is 80
// apart, so 0.2 + 0.008 = 0.208. The cap is reached at 4000, and counting down takes as long as
// counting up. The last pair lies further apart than an int can hold, so a plain int subtraction
// would overflow there.
TEST_F(SpriteNumberTest, CountDurationGrowsWithTheDistanceBetweenItsBounds)
{
    struct Case {
        int from;
        int to;
        float seconds;
    };
    const Case cases[] = {
        {0, 1, 0.2001f},    {0, 1000, 0.3f},          {420, 500, 0.208f},       {5000, 1000, 0.6f},
        {0, 4000, 0.6f},    {0, 1000000, 0.6f},       {INT_MIN + 1, INT_MAX, 0.6f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SpriteNumber::CountDuration(c.from, c.to), c.seconds, 1e-5f) << c.from << " -> " << c.to;
    }
}

// The text is "1,234". The comma uses up index 1 but gets no image, which is why the names jump
// from D0 to D2.
TEST_F(SpriteNumberTest, GroupedValueNamesEachDigitByItsIndexInTheText)
{
    Engine::Ref<SpriteNumber> number = MakeNumber();
    number->showCommas = true;
    number->SetValue(1234);

    EXPECT_EQ(ChildNames(number->GetTransform()), (std::vector<std::string>{"D0_1", "D2_2", "D3_3", "D4_4"}));
    for (const auto& rect : DigitRects(number)) {
        const Engine::Ref<Engine::Image> image = rect->GetGameObject()->GetComponent<Engine::Image>();
        // The digits must not catch taps meant for a control they lie on.
        EXPECT_FALSE(image->raycastTarget);
        EXPECT_FALSE(image->preserveAspect);
    }
}

TEST_F(SpriteNumberTest, ARedrawDressesTheDigitImagesItKeptAndHidesTheSpareOnes)
{
    Engine::Ref<SpriteNumber> number = MakeNumber();
    number->SetAnimated(false);
    number->SetValue(1234);
    const auto first = DigitRects(number);
    // Four images exist from here on: 56 hides two of them, and 789 brings one back, so the child
    // count has to stay at four throughout.
    const int made = number->GetTransform()->ChildCount();

    number->SetValue(56);
    EXPECT_EQ(ChildNames(number->GetTransform()), (std::vector<std::string>{"D0_5", "D1_6"}));
    // The same rect object is expected, not just an equal one, which shows that the leading image
    // was dressed anew.
    EXPECT_EQ(DigitRects(number).front(), first.front());

    number->SetValue(789);
    EXPECT_EQ(ChildNames(number->GetTransform()), (std::vector<std::string>{"D0_7", "D1_8", "D2_9"}));
    EXPECT_EQ(DigitRects(number).front()->GetGameObject()->GetComponent<Engine::Image>()->sprite, number->GetDigits()[7]);
    EXPECT_EQ(number->GetTransform()->ChildCount(), made) << "no image made or destroyed";
}

TEST_F(SpriteNumberTest, ARedrawRemovesChildrenTheNumberDidNotMakeAndReusesItsOwnImages)
{
    Engine::Ref<SpriteNumber> number = MakeNumber();
    number->SetAnimated(false);
    MakeRect("Foreign", number->GetTransform(), {10.0f, 10.0f});
    number->SetValue(12);
    EXPECT_EQ(ChildNames(number->GetTransform()), (std::vector<std::string>{"D0_1", "D1_2"}));
    // The foreign child is only marked for destruction by the redraw; a frame has to pass before
    // ChildCount stops counting it.
    Frames(1);
    const int made = number->GetTransform()->ChildCount();
    EXPECT_EQ(made, 2) << "the foreign child is destroyed, not hidden";

    number->SetValue(34);
    number->SetValue(5);
    EXPECT_EQ(ChildNames(number->GetTransform()), (std::vector<std::string>{"D0_5"}));
    EXPECT_EQ(number->GetTransform()->ChildCount(), made);
}

TEST_F(SpriteNumberTest, SeparatorsLeaveGapsAndTheRowIsCentred)
{
    Engine::Ref<SpriteNumber> number = MakeNumber();
    number->spacing = 4.0f;
    number->showCommas = true;
    number->SetValue(1234567);

    // 7 digits of 36, two gaps of 14.4, 8 spacings of 4: 252 + 28.8 + 32 = 312.8.
    const auto rects = DigitRects(number);
    ASSERT_EQ(rects.size(), 7u);
    // Half the row is 156.4, and the first digit's centre lies half a digit inside its edge:
    // -156.4 + 18 = -138.4.
    EXPECT_NEAR(rects.front()->AnchoredPosition().x, -312.8f / 2.0f + 18.0f, 1e-3f);
    EXPECT_NEAR(rects.back()->AnchoredPosition().x, 312.8f / 2.0f - 18.0f, 1e-3f);
    // The first comma falls right after the leading 1, so one step spans a digit, a spacing, the
    // comma's gap and another spacing: 58.4.
    EXPECT_NEAR(rects[1]->AnchoredPosition().x - rects[0]->AnchoredPosition().x, 36.0f + 4.0f + 14.4f + 4.0f, 1e-3f);

    // SetCommas redraws by itself, with no new SetValue. With the commas gone, neighbouring digits
    // are 36 + 4 = 40 apart.
    number->SetCommas(false);
    const auto plain = DigitRects(number);
    ASSERT_EQ(plain.size(), 7u);
    EXPECT_NEAR(plain[1]->AnchoredPosition().x - plain[0]->AnchoredPosition().x, 40.0f, 1e-3f);
}

TEST_F(SpriteNumberTest, ARowWiderThanItsRectangleShrinksToItsWidthOnly)
{
    struct Case {
        float rectWidth;
        float digitWidth;
        float digitHeight;
    };
    // "12345": 5 x 36 = 180 wide.
    const Case cases[] = {{90.0f, 18.0f, 28.0f}, {400.0f, 36.0f, 56.0f}, {0.0f, 36.0f, 56.0f}};
    for (const Case& c : cases) {
        Engine::Ref<SpriteNumber> number = MakeNumber(c.rectWidth);
        number->SetValue(12345);
        const auto rects = DigitRects(number);
        ASSERT_EQ(rects.size(), 5u);
        EXPECT_NEAR(rects[0]->SizeDelta().x, c.digitWidth, 1e-4f) << c.rectWidth;
        EXPECT_NEAR(rects[0]->SizeDelta().y, c.digitHeight, 1e-4f) << c.rectWidth;
        EXPECT_NEAR(rects[4]->AnchoredPosition().x, -rects[0]->AnchoredPosition().x, 1e-4f);
        Engine::Object::DestroyImmediate(number->GetGameObject());
    }
}

TEST_F(SpriteNumberTest, ZeroNegativeAndMissingSpritesDrawWhatTheyCan)
{
    Engine::Ref<SpriteNumber> number = MakeNumber();
    number->SetAnimated(false);
    number->SetValue(0);
    EXPECT_EQ(ChildNames(number->GetTransform()), (std::vector<std::string>{"D0_0"}));

    // The sign has no sprite but keeps index 0 in the text "-45", so the 4 is named D1. The row is
    // 72 wide without the sign, which puts the 4 at -36 + 18 = -18.
    number->SetValue(-45);
    auto rects = DigitRects(number);
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0]->GetGameObject()->Name(), "D1_4");
    EXPECT_NEAR(rects[0]->AnchoredPosition().x, -18.0f, 1e-4f) << "centred as if the sign were not there";

    // A missing sprite leaves a gap of digitWidth.
    SpriteNumber::Digits digits = MakeSprites(10, 36, 56);
    digits[5].reset();
    // Set before SetDigits, because that call redraws -45 with it. The missing 5 takes 50, so the
    // row is 36 + 50 = 86 wide and starts at -43.
    number->digitWidth = 50.0f;
    number->SetDigits(digits);
    rects = DigitRects(number);
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_NEAR(rects[0]->AnchoredPosition().x, -43.0f + 18.0f, 1e-4f);

    number->SetDigits({});
    EXPECT_EQ(LiveChildCount(number->GetTransform()), 0);
}

TEST_F(SpriteNumberTest, FirstValueIsDrawnAtOnceAndTheNextCountsUpEndingWithTheBigPunch)
{
    Engine::Ref<SpriteNumber> number = MakeNumber();
    number->SetValue(100);
    EXPECT_EQ(number->Value(), 100);
    EXPECT_FLOAT_EQ(PeakScale(number, 20), 1.0f) << "no punch for the first value";

    number->SetValue(1100);
    EXPECT_LT(number->Value(), 1100) << "counts rather than jumps";
    // 0.3 s of counting at 60 frames a second, then the 0.18 s punch.
    const float peak = PeakScale(number, 18 + 12);
    EXPECT_EQ(number->Value(), 1100);
    EXPECT_NEAR(peak, 1.0f + SpriteNumber::FinalPunch, 0.01f);
    EXPECT_FLOAT_EQ(number->GetTransform()->LocalScale().x, 1.0f);
}

TEST_F(SpriteNumberTest, ALengthChangeDuringTheCountPunchesTheSmallSize)
{
    Engine::Ref<SpriteNumber> number = MakeNumber();
    number->SetValue(95);
    number->SetValue(105);
    // The shown value reaches three characters within the first frames; its punch peaks after 0.09 s.
    float peakBeforeEnd = 1.0f;
    // A distance of 10 counts for about 0.201 s, long enough for the length punch to peak after
    // the step from 99 to 100. Sampling stops as the count arrives, before the larger final punch
    // can build up.
    while (number->Value() != 105) {
        Frames(1);
        peakBeforeEnd = std::max(peakBeforeEnd, number->GetTransform()->LocalScale().x);
    }
    EXPECT_NEAR(peakBeforeEnd, 1.0f + SpriteNumber::LengthPunch, 0.01f);
}

TEST_F(SpriteNumberTest, SettingTheShownValueMidCountIsIgnoredAndTheTargetAgainRestartsFromIt)
{
    Engine::Ref<SpriteNumber> number = MakeNumber();
    number->SetValue(0);
    number->SetValue(500);
    // 0 to 500 takes 0.25 s, or 15 frames, so after three the count is surely under way.
    Frames(3);
    const int shown = number->Value();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 500);

    // This equals the value on show but not the target, so it must neither stop the count nor
    // replace 500.
    number->SetValue(shown);
    Frames(1);
    EXPECT_GT(number->Value(), shown) << "the count goes on";
    Frames(60);
    EXPECT_EQ(number->Value(), 500);
}

TEST_F(SpriteNumberTest, WithoutAnimationOrWhileInactiveTheValueIsDrawnAtOnce)
{
    Engine::Ref<SpriteNumber> number = MakeNumber();
    number->SetValue(10);
    number->SetAnimated(false);
    number->SetValue(990);
    EXPECT_EQ(number->Value(), 990);

    number->SetAnimated(true);
    number->GetGameObject()->SetActive(false);
    number->SetValue(5000);
    EXPECT_EQ(number->Value(), 5000);

    number->GetGameObject()->SetActive(true);
    number->SetEnabled(false);
    number->SetValue(7);
    EXPECT_EQ(number->Value(), 7);
}

TEST_F(SpriteNumberTest, CountTowardAHugeValueEndsExactlyOnIt)
{
    Engine::Ref<SpriteNumber> number = MakeNumber();
    number->SetValue(1);
    // The sum is 16778217, an odd number above 2^24, which a float cannot hold. The count has to
    // finish on the int target itself, not on a rounded step.
    number->SetValue(16777217 + 1000);
    Frames(60);
    EXPECT_EQ(number->Value(), 16778217);

    // The way down is 2164261864 long, more than INT_MAX, so this also covers a distance that
    // overflows int.
    number->SetValue(INT_MIN + 1);
    Frames(60);
    EXPECT_EQ(number->Value(), INT_MIN + 1) << "a count across the whole int range stays in range";
}

TEST_F(SpriteNumberTest, CountUpStandsStillAtTimeScaleZero)
{
    Engine::Ref<SpriteNumber> number = MakeNumber();
    number->SetValue(0);
    Engine::Time::SetTimeScale(0.0f);
    Frames(1);
    number->SetValue(1000);
    // Read back instead of taken as 0, since the test is about the value not moving.
    const int shown = number->Value();
    Frames(30);
    EXPECT_EQ(number->Value(), shown);
    Engine::Time::SetTimeScale(1.0f);
    // 40 frames are about 0.67 s, more than the 0.3 s this count needs once time runs again.
    Frames(40);
    EXPECT_EQ(number->Value(), 1000);
}

TEST_F(SpriteNumberTest, ANewNumberHasTenEmptyDigitEntries)
{
    // Added without MakeNumber, so no sprites have been handed to it. The ten entries are indexed
    // by the digit itself.
    Engine::Ref<SpriteNumber> number = AddToCanvas<SpriteNumber>("N");
    ASSERT_EQ(number->GetDigits().size(), 10u);
    EXPECT_TRUE(std::all_of(number->GetDigits().begin(), number->GetDigits().end(), [](const auto& s) { return !s; }));
}

} // namespace
} // namespace UiTest
