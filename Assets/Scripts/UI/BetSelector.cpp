/*
 * Each call replaces the stored callback or bet with the value given.
 */
#include "UI/BetSelector.h"

#include <utility>

namespace Kelvaro::UI {

void BetSelector::Init(BetChanged onBetChanged)
{
    _onBetChanged = std::move(onBetChanged);
}

void BetSelector::SetActive(int bet)
{
    _activeBet = bet;
}

} // namespace Kelvaro::UI
