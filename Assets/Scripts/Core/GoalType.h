/*
 * Numbers the kinds of level goal and ties each to its text.
 */
#pragma once

#include "Core/EnumNames.h"

namespace Kelvaro::Core {

// What a level's goal counts.
enum class GoalType {
    Lines = 0,
    Wins = 1,
    Coins = 2,
    Power = 3,
    Chains = 4,
};

// ParseEnum turns a position here into the value, so the order must match the enum.
inline constexpr std::array<std::string_view, 5> GoalTypeNames{
    "Lines",
    "Wins",
    "Coins",
    "Power",
    "Chains",
};

constexpr std::string_view ToString(GoalType value) { return EnumName(GoalTypeNames, value); }

} // namespace Kelvaro::Core
