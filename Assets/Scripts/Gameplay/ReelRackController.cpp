#include "Gameplay/ReelRackController.h"

#include "Gameplay/GameManager.h"

#include <utility>

namespace Kelvaro::Gameplay {

// The reel views and their spin come with the rack itself; until then a spin lands at once.
void ReelRackController::Init(Engine::Ref<GameManager> gm)
{
    _gm = std::move(gm);
}

void ReelRackController::SyncFromState() {}

Engine::Routine ReelRackController::PlaySpinAnimation(std::array<std::string, 3>, std::array<bool, 3>)
{
    co_return;
}

} // namespace Kelvaro::Gameplay
