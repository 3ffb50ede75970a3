#pragma once

#include "Core/ShapeDefinition.h"
#include "Engine/Routines/Routine.h"

#include <array>
#include <functional>
#include <string>

namespace Kelvaro::Gameplay {

class GameManager;

// The game manager's spins: the spin request and its routine (energy, targets, the bought power
// spin, the rack's animation, dealing the tray and the reel-match wait), the bet, the power-spin
// purchase, the fresh tray of a revive or a level-up, and the developer fills. Keeps no state; the
// manager passes itself to each call.
class ReelSpin {
public:
    // The reel face of a drawn shape; a fixed id when none could be drawn.
    static std::string FaceOf(const Core::ShapePtr& shape);

    void DoSpin(GameManager& manager) const;
    Engine::Routine SpinRoutine(GameManager& manager) const;
    void SetBet(GameManager& manager, int value) const;
    void BuyPowerSpin(GameManager& manager) const;
    // Three new pieces at once, without the reels' animation.
    void DealFreshTray(GameManager& manager) const;
    // The developer fills: each tray slot from the pick, the reel face only where something was picked.
    void FillTrayFrom(GameManager& manager, const std::function<Core::ShapePtr()>& pick) const;

private:
    static std::array<std::string, 3> DrawTargets(const GameManager& manager);
    static void ApplyPowerSpin(GameManager& manager, std::array<std::string, 3>& targets);
    static void DealTray(GameManager& manager, const std::array<std::string, 3>& targets);
    static void CountDealtPowerPieces(GameManager& manager, const std::array<std::string, 3>& targets);
    static bool IsPowerShape(const GameManager& manager, const std::string& id);
};

} // namespace Kelvaro::Gameplay
