#pragma once

#include "Core/GameState.h"
#include "Core/GoalType.h"
#include "Core/LevelDefinition.h"

#include <string>

namespace Kelvaro::Gameplay {

class GameManager;

// The game manager's progression: level goals, missions, stars, level completion and its score
// submits, score milestones and the run's new best. Holds the two flags a level and a run keep; the
// manager passes itself to each call.
class LevelProgression {
public:
    static void BumpLevelProgress(GameManager& manager, Core::GoalType type, int amt);
    static void BumpMission(GameManager& manager, const std::string& id, int amt);
    void CheckLevelComplete(GameManager& manager);
    void AdvanceLevel(GameManager& manager);
    void CheckScoreMilestones(GameManager& manager, int oldScore, int newScore);
    static void SubmitRunScores(const Core::GameState& state);

    // A completed level waits for its modal: no game over, and the save marks the level passed.
    bool CompletePending() const { return _completePending; }
    // A new run may celebrate a new best again.
    void StartRun() { _bestCelebrated = false; }

private:
    static int StarsFor(const Core::GameState& state, const Core::LevelDefinition& level);
    static void SubmitLevelScores(const Core::GameState& state);
    void CelebrateNewBest(GameManager& manager, int oldScore, int newScore);

    bool _completePending = false;
    bool _bestCelebrated = false;
};

} // namespace Kelvaro::Gameplay
