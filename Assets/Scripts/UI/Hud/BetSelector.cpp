/*
 * Keeps one bet current and tints the buttons to match it. A click goes through Pick, which moves
 * the highlight first and then reports the bet; the callback's owner accepts it by calling
 * SetActive before the callback returns. Without that call the previous bet becomes current again,
 * and without a callback the click simply stands.
 */
#include "UI/Hud/BetSelector.h"

#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <utility>

namespace Kelvaro::UI {

void BetSelector::Init(BetChanged onChange)
{
    _onChange = std::move(onChange);
    Engine::Ref<BetSelector> self = this;
    for (const BetButton& entry : buttons) {
        if (!entry.button) {
            continue;
        }
        entry.button->onClick.AddListener([self, value = entry.value] {
            if (self) {
                self->Pick(value);
            }
        });
    }
    Highlight(_current);
}

void BetSelector::SetActive(int value)
{
    _current = value;
    _confirmed = true;
    Highlight(value);
}

// The clicked bet lights up at once; a callback that refuses it (no re-render) puts the highlight back.
void BetSelector::Pick(int value)
{
    const int previous = _current;
    _current = value;
    Highlight(value);
    if (!_onChange) {
        return;
    }
    // Cleared before the call because SetActive sets it from inside the callback: with 1 current
    // and 5 clicked, SetActive(5) keeps 5, no call restores 1.
    _confirmed = false;
    _onChange(value);
    if (!_confirmed) {
        _current = previous;
        Highlight(previous);
    }
}

void BetSelector::Highlight(int value)
{
    for (const BetButton& entry : buttons) {
        const bool active = entry.value == value;
        if (entry.background) {
            entry.background->color = active ? ActiveBg : IdleBg;
        }
        if (entry.label) {
            entry.label->color = active ? ActiveTx : IdleTx;
        }
    }
}

} // namespace Kelvaro::UI
