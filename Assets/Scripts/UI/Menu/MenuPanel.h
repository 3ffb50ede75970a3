#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/UI/Button.h"

namespace Kelvaro::UI {

// A panel of the menu: the object that the menu's Show and Hide switch, and the button that closes it.
struct MenuPanel {
    Engine::Ref<Engine::GameObject> modal;
    Engine::Ref<Engine::Button> close;

    bool Shown() const { return modal && modal->ActiveSelf(); }
};

} // namespace Kelvaro::UI
