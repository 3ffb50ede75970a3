#include "UI/BuyPowerButton.h"

#include <utility>

namespace Kelvaro::UI {

void BuyPowerButton::Init(int cost, Clicked onClick)
{
    _cost = cost;
    _onClick = std::move(onClick);
}

void BuyPowerButton::SetArmed(bool armed)
{
    _armed = armed;
}

// Nothing to make interactable until the button itself is wired.
void BuyPowerButton::SetAffordable(bool) {}

} // namespace Kelvaro::UI
