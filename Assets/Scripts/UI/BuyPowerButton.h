#pragma once

#include "Engine/Component.h"

#include <functional>

namespace Kelvaro::UI {

// The power-spin purchase button.
class BuyPowerButton : public Engine::Component {
public:
    using Clicked = std::function<void()>;

    void Init(int cost, Clicked onClick);
    // A power spin is already bought for the next spin.
    void SetArmed(bool armed);
    void SetAffordable(bool affordable);

    bool Armed() const { return _armed; }

private:
    int _cost = 0;
    Clicked _onClick;
    bool _armed = false;
};

} // namespace Kelvaro::UI
