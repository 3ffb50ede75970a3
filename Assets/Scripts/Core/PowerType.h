#pragma once

#include "Core/EnumNames.h"

namespace Kelvaro::Core {

// Power effect that a shape's cells carry into a line clear.
enum class PowerType {
    None = 0,
    Bomb = 1,
    Gold = 2,
    Rainbow = 3,
    Zap = 4,
};

inline constexpr std::array<std::string_view, 5> PowerTypeNames{
    "None",
    "Bomb",
    "Gold",
    "Rainbow",
    "Zap",
};

constexpr std::string_view ToString(PowerType value) { return EnumName(PowerTypeNames, value); }

} // namespace Kelvaro::Core
