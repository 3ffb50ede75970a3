#pragma once

#include "Core/GameState.h"

namespace Kelvaro::Gameplay {

// Hears the run's events on behalf of the daily quests, analytics and attribution, so the game
// manager reports each event once. Every service is optional; one that is not there hears nothing.
class RunEventListener {
public:
    void PiecePlaced() const;
    void LinesCleared(int lines, int powersTriggered) const;
    void Combo(int chains) const;
    void GameOver(const Core::GameState& state, int best) const;
    void LevelComplete(const Core::GameState& state, int stars, int coinReward, int tokens) const;
};

} // namespace Kelvaro::Gameplay
