#pragma once

#include <memory>
#include <string>

#include "Core/GoalType.h"

namespace Kelvaro::Core {

// One level: its goal, rewards and the spins within which it earns three stars.
class LevelDefinition {
public:
    int Number = 1;
    std::string Name = "Level";
    Core::GoalType GoalType = Core::GoalType::Lines;
    int GoalValue = 3;
    int CoinReward = 1000;
    int TargetSpins = 5;
    int GemBonus3Star = 30;

    // A third of the three-star bonus, truncated.
    int GemBonus2Star() const;
};

using LevelPtr = std::shared_ptr<const LevelDefinition>;

} // namespace Kelvaro::Core
