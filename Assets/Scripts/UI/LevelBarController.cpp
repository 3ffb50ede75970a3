#include "UI/LevelBarController.h"

namespace Kelvaro::UI {

// The bar's texts and fill are wired with the level bar itself; until then there is nothing to show.
void LevelBarController::Bind(const Core::GameState&, const Core::GameData&) {}

} // namespace Kelvaro::UI
