#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"

namespace Engine {
class Button;
class Text;
}

namespace Kelvaro::UI {

// A button whose choice can be used up for the day (a claimed reward, an opened box): spent, it takes
// no taps and its colour block dims its face, so its label turns to a light ink that still reads there.
class SpentButton : public Engine::Component {
public:
    static constexpr Engine::Color SpentInk{0.93f, 0.96f, 0.93f, 0.95f};

    // --- Set in the scene ---
    Engine::Ref<Engine::Text> label;
    // The label's colour while the button can be tapped.
    Engine::Color ink = Engine::Color::White();

    // Spends or renews the button; one without this component only changes whether it takes taps.
    static void Set(const Engine::Ref<Engine::Button>& button, bool spent);
};

} // namespace Kelvaro::UI
