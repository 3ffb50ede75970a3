/*
 * Binds missions to rows index by index up to the end of the shorter list, so extra rows stay
 * untouched and extra missions get no row.
 */
#include "UI/Hud/MissionsPanel.h"

#include "Core/GameState.h"
#include "Engine/Base/Log.h"

#include <exception>
#include <string>

namespace Kelvaro::UI {

void MissionsPanel::Bind(const Core::GameState& state)
{
    try {
        for (std::size_t i = 0; i < rows.size() && i < state.Missions.size(); ++i) {
            rows[i].Bind(state.Missions[i]);
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[MissionsPanel] Bind failed: ") + error.what());
    }
}

} // namespace Kelvaro::UI
