#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"

#include <functional>
#include <vector>

namespace Engine {
class Button;
class Image;
class Text;
}

namespace Kelvaro::UI {

// The bet buttons; a click highlights its bet and reports it to the bet-change callback.
class BetSelector : public Engine::Component {
public:
    using BetChanged = std::function<void(int bet)>;

    struct BetButton {
        int value = 0;
        Engine::Ref<Engine::Button> button;
        Engine::Ref<Engine::Image> background;
        Engine::Ref<Engine::Text> label;
    };

    static constexpr Engine::Color ActiveBg = Engine::Color::FromBytes(255, 209, 74, 255);
    static constexpr Engine::Color IdleBg = Engine::Color::FromBytes(42, 28, 80, 255);
    static constexpr Engine::Color ActiveTx = Engine::Color::FromBytes(61, 13, 91, 255);
    static constexpr Engine::Color IdleTx = Engine::Color::FromBytes(207, 196, 240, 255);

    // --- Set in the scene ---
    std::vector<BetButton> buttons;

    void Init(BetChanged onChange);
    // Makes the bet current without calling the callback.
    void SetActive(int value);

    int Current() const { return _current; }

private:
    BetChanged _onChange;
    int _current = 1;
    bool _confirmed = false;

    void Pick(int value);
    void Highlight(int value);
};

} // namespace Kelvaro::UI
