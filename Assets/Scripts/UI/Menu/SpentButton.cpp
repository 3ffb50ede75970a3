/*
 * Flips a button between tappable and used up, recolouring its label only when the button carries
 * this component and the label is set.
 */
#include "UI/Menu/SpentButton.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

namespace Kelvaro::UI {

void SpentButton::Set(const Engine::Ref<Engine::Button>& button, bool spent)
{
    if (!button) {
        return;
    }
    button->interactable = !spent;
    const Engine::Ref<SpentButton> look = button->GetComponent<SpentButton>();
    if (look && look->label) {
        look->label->color = spent ? SpentInk : look->ink;
    }
}

} // namespace Kelvaro::UI
