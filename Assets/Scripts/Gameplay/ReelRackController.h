#pragma once

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Routine.h"

#include <array>
#include <string>

namespace Kelvaro::Gameplay {

class GameManager;

// The rack of the three reels: shows the tray and animates spins.
class ReelRackController : public Engine::Component {
public:
    void Init(Engine::Ref<GameManager> gm);
    // Re-reads the tray and the selection.
    void SyncFromState();
    // Lands each reel on its target; the caller waits for the routine.
    Engine::Routine PlaySpinAnimation(std::array<std::string, 3> targets, std::array<bool, 3> held);

private:
    Engine::Ref<GameManager> _gm;
};

} // namespace Kelvaro::Gameplay
