#include "UI/LevelUpModal.h"

#include <utility>

namespace Kelvaro::UI {

void LevelUpModal::Show(const Core::LevelDefinition&, int, int, int, int, int, Continue onContinue)
{
    _onContinue = std::move(onContinue);
    _shown = true;
}

void LevelUpModal::OnContinuePressed()
{
    _shown = false;
    // Forget the callback before invoking it, so a second press cannot advance twice.
    Continue onContinue = std::exchange(_onContinue, nullptr);
    if (onContinue) {
        onContinue();
    }
}

} // namespace Kelvaro::UI
