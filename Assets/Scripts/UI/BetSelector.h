#pragma once

#include "Engine/Component.h"

#include <functional>

namespace Kelvaro::UI {

// The bet buttons; each calls the bet-change callback with its own bet.
class BetSelector : public Engine::Component {
public:
    using BetChanged = std::function<void(int bet)>;

    void Init(BetChanged onBetChanged);
    // Makes the bet current without calling the callback.
    void SetActive(int bet);

    int ActiveBet() const { return _activeBet; }

private:
    BetChanged _onBetChanged;
    int _activeBet = 0;
};

} // namespace Kelvaro::UI
