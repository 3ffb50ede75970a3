#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"

#include <functional>

namespace Engine {
class Button;
class Image;
class Text;
}

namespace Kelvaro::UI {

// The power-spin purchase button: shows the price or the armed state and reports clicks.
class BuyPowerButton : public Engine::Component {
public:
    using Clicked = std::function<void()>;

    static constexpr Engine::Color BgIdle = Engine::Color::FromBytes(107, 35, 140, 255);
    static constexpr Engine::Color BgArmed = Engine::Color::FromBytes(219, 167, 255, 255);
    static constexpr Engine::Color TextIdle = Engine::Color::FromBytes(255, 242, 196, 255);
    static constexpr Engine::Color TextArmed = Engine::Color::FromBytes(255, 255, 255, 255);

    // --- Set in the scene ---
    Engine::Ref<Engine::Button> button;
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::Text> label;

    void Init(int cost, Clicked onClick);
    // A power spin is already bought for the next spin.
    void SetArmed(bool armed);
    void SetAffordable(bool affordable);

    bool Armed() const { return _armed; }

protected:
    void Awake() override;

private:
    int _cost = 0;
    bool _armed = false;
    Clicked _onClick;

    void Apply();
};

} // namespace Kelvaro::UI
