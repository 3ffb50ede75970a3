#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/UI/Button.h"

#include <string>
#include <tuple>

namespace Kelvaro::UI {

// Returns from the play scene to the menu on a tap, or on Esc as a desktop player expects.
class BackToMenuButton : public Engine::Component {
public:
    using RequiredComponents = std::tuple<Engine::Button>;

    // --- Set in the scene ---
    std::string menuSceneName = "Menu";

    void OnClick();

protected:
    void Awake() override;
    void Update() override;
};

} // namespace Kelvaro::UI
