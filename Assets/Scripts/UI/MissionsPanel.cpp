#include "UI/MissionsPanel.h"

namespace Kelvaro::UI {

// The rows are wired with the missions panel itself; until then there is nothing to show.
void MissionsPanel::Bind(const Core::GameState&) {}

} // namespace Kelvaro::UI
