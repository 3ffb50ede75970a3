#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Core/GameData.h"

namespace Kelvaro::Core {

// Reads the game data asset from JSON. Absent fields keep the code defaults. What the game cannot run
// on is refused: a document that is not an object, a field of the wrong kind, a board outside 4 to 16
// squares a side, a cell offset off such a board, a bet below 1, jackpot start values other than one
// for each of the four meters, or no shape the reels could deal; the error log names the source, the
// field and the value, and the result is null. A value outside the designer ranges (level and mission
// goals and target spins at least 1, rewards at least 0, meter fills 0 to 100) is taken as it is,
// with a warning naming the same.
class GameDataParser {
public:
    static constexpr int MinGridSize = 4;
    static constexpr int MaxGridSize = 16;

    static std::shared_ptr<GameData> Parse(const nlohmann::json& document, std::string_view sourceName);
};

} // namespace Kelvaro::Core
