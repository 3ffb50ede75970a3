/*
 * Checks the bet selector and the power button as bare widgets on a test canvas, with no game
 * behind them. The fixture builds each widget from real images, buttons and texts, then the tests
 * call Init with a callback, press the engine button and read colours, label text and the
 * interactable flag. The callback stands in for the game: a bet counts as accepted when the
 * callback calls SetActive, and as refused when it does not.
 */
#include "Support/WidgetFixture.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "UI/Hud/BetSelector.h"
#include "UI/Hud/BuyPowerButton.h"

#include <gtest/gtest.h>

namespace UiTest {
namespace {

using Kelvaro::UI::BetSelector;
using Kelvaro::UI::BuyPowerButton;

class BetAndPowerTest : public WidgetFixture {
protected:
    // The button sits on the same object as the background image, so pressing it and reading its
    // colour concern one object, while the label is a separate text.
    BetSelector::BetButton MakeBet(int value)
    {
        BetSelector::BetButton entry;
        entry.value = value;
        entry.background = MakeImage("Bet" + std::to_string(value), canvas->GetTransform());
        entry.button = entry.background->GetGameObject()->AddComponent<Engine::Button>();
        entry.label = MakeText("BetLabel" + std::to_string(value));
        return entry;
    }

    // Values may repeat, which lets a test light two buttons with one SetActive. Init is left to
    // the caller, since it needs the callback and must see the finished list of buttons.
    Engine::Ref<BetSelector> MakeSelector(std::vector<int> values)
    {
        Engine::Ref<BetSelector> selector = AddToCanvas<BetSelector>("Bets");
        for (int value : values) {
            selector->buttons.push_back(MakeBet(value));
        }
        return selector;
    }

    // The object is added asleep and woken last, so background, button and label are already set
    // when the widget wakes.
    Engine::Ref<BuyPowerButton> MakePower()
    {
        Engine::Ref<BuyPowerButton> power = AddAsleep<BuyPowerButton>("Power");
        power->background = power->GetGameObject()->AddComponent<Engine::Image>();
        power->button = power->GetGameObject()->AddComponent<Engine::Button>();
        power->label = MakeText("PowerLabel");
        Wake(power);
        return power;
    }

    // Both colours must match, so a button whose background changed without its label is neither
    // lit nor idle.
    static bool Lit(const BetSelector::BetButton& entry)
    {
        return entry.background->color == BetSelector::ActiveBg && entry.label->color == BetSelector::ActiveTx;
    }
    static bool Idle(const BetSelector::BetButton& entry)
    {
        return entry.background->color == BetSelector::IdleBg && entry.label->color == BetSelector::IdleTx;
    }
};

TEST_F(BetAndPowerTest, InitHighlightsTheFirstBetAndSetActiveMovesItWithoutCallingBack)
{
    Engine::Ref<BetSelector> selector = MakeSelector({1, 2, 3, 2});
    int calls = 0;
    selector->Init([&](int) { ++calls; });
    EXPECT_TRUE(Lit(selector->buttons[0]));
    EXPECT_TRUE(Idle(selector->buttons[1]));

    selector->SetActive(2);
    EXPECT_TRUE(Idle(selector->buttons[0]));
    EXPECT_TRUE(Lit(selector->buttons[1]));
    EXPECT_TRUE(Lit(selector->buttons[3])) << "every button of the value";
    // No button holds 7, so nothing stays lit: an unknown value clears the highlight and does not
    // keep the old one.
    selector->SetActive(7);
    for (const auto& entry : selector->buttons) {
        EXPECT_TRUE(Idle(entry));
    }
    EXPECT_EQ(calls, 0);
}

TEST_F(BetAndPowerTest, AnAcceptedClickKeepsItsHighlightAndARefusedOneGoesBack)
{
    Engine::Ref<BetSelector> selector = MakeSelector({1, 2, 3});
    std::vector<int> asked;
    bool accept = true;
    selector->Init([&](int bet) {
        asked.push_back(bet);
        if (accept) {
            selector->SetActive(bet);
        }
    });
    selector->buttons[2].button->Press();
    EXPECT_TRUE(Lit(selector->buttons[2]));
    EXPECT_EQ(selector->Current(), 3);

    // From here the callback records the bet but leaves out SetActive, so the press on 2 must
    // leave 3 both lit and current.
    accept = false;
    selector->buttons[1].button->Press();
    EXPECT_EQ(asked, (std::vector<int>{3, 2}));
    EXPECT_TRUE(Lit(selector->buttons[2])) << "the refused bet does not stay lit";
    EXPECT_TRUE(Idle(selector->buttons[1]));
    EXPECT_EQ(selector->Current(), 3);
}

TEST_F(BetAndPowerTest, AButtonPicksTheValueItHadAtInit)
{
    Engine::Ref<BetSelector> selector = MakeSelector({1, 2});
    int picked = 0;
    selector->Init([&](int bet) {
        picked = bet;
        selector->SetActive(bet);
    });
    // The callback still receives 2, the value at Init, and passes it to SetActive. That compares
    // 2 with the button's present value 5, finds no match and leaves it idle.
    selector->buttons[1].value = 5;
    selector->buttons[1].button->Press();
    EXPECT_EQ(picked, 2);
    EXPECT_TRUE(Idle(selector->buttons[1])) << "the highlight compares against the new value";
}

TEST_F(BetAndPowerTest, PowerLabelShowsThePriceOrTheArmedState)
{
    Engine::Ref<BuyPowerButton> power = MakePower();
    power->SetArmed(false);
    EXPECT_EQ(power->label->text, "⚡ BUY POWER · 0c");

    power->Init(5000, nullptr);
    EXPECT_EQ(power->label->text, "⚡ BUY POWER · 5,000c");
    EXPECT_EQ(power->background->color, BuyPowerButton::BgIdle);
    EXPECT_EQ(power->label->color, BuyPowerButton::TextIdle);

    // A new culture does not rewrite a label by itself, so SetArmed(false) follows to make the
    // button write its price again.
    Engine::TextFormat::SetCurrentCulture({".", ","});
    power->SetArmed(false);
    EXPECT_EQ(power->label->text, "⚡ BUY POWER · 5.000c");

    power->SetArmed(true);
    EXPECT_EQ(power->label->text, "⚡ POWER SPIN ARMED");
    EXPECT_EQ(power->background->color, BuyPowerButton::BgArmed);
    EXPECT_EQ(power->label->color, BuyPowerButton::TextArmed);
}

TEST_F(BetAndPowerTest, PowerButtonIsInteractableWhenAffordableOrArmed)
{
    Engine::Ref<BuyPowerButton> power = MakePower();
    int clicks = 0;
    power->button->Press();
    power->Init(5000, [&] { ++clicks; });
    EXPECT_EQ(clicks, 0) << "a click before Init does nothing";

    struct Case {
        bool armed;
        bool affordable;
        bool interactable;
    };
    // Either flag is enough: an armed button stays clickable even when the price cannot be paid.
    for (const Case& c : {Case{false, false, false}, Case{false, true, true}, Case{true, false, true}}) {
        power->SetArmed(c.armed);
        power->SetAffordable(c.affordable);
        EXPECT_EQ(power->button->interactable, c.interactable) << c.armed << c.affordable;
    }
    power->SetArmed(false);
    power->SetAffordable(false);
    EXPECT_EQ(power->background->color, BuyPowerButton::BgIdle);
    power->SetAffordable(true);
    power->button->Press();
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace UiTest
