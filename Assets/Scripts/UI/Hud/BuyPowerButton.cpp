/*
 * Turns clicks into a call to the stored callback and redraws colours and text from the cost and
 * the armed flag. The click listener is attached once in Awake and reads the callback at click
 * time, so Init may come later or replace it.
 */
#include "UI/Hud/BuyPowerButton.h"

#include "Engine/Text/TextFormat.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <utility>

namespace Kelvaro::UI {

void BuyPowerButton::Awake()
{
    if (!button) {
        return;
    }
    Engine::Ref<BuyPowerButton> self = this;
    button->onClick.AddListener([self] {
        if (self && self->_onClick) {
            self->_onClick();
        }
    });
}

void BuyPowerButton::Init(int cost, Clicked onClick)
{
    _cost = cost;
    _onClick = std::move(onClick);
    Apply();
}

void BuyPowerButton::SetArmed(bool armed)
{
    _armed = armed;
    Apply();
}

void BuyPowerButton::SetAffordable(bool affordable)
{
    // Reads the armed flag as it is now, so SetArmed has to come first when both change.
    if (button) {
        button->interactable = affordable || _armed;
    }
}

void BuyPowerButton::Apply()
{
    if (background) {
        background->color = _armed ? BgArmed : BgIdle;
    }
    if (label) {
        label->text = _armed ? "⚡ POWER SPIN ARMED" : Engine::TextFormat::Format("⚡ BUY POWER · {0:N0}c", _cost);
        label->color = _armed ? TextArmed : TextIdle;
    }
}

} // namespace Kelvaro::UI
