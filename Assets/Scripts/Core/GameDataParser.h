#pragma once

#include <memory>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "Core/GameData.h"

namespace Kelvaro::Core {

// Reads the game data asset from JSON. Absent fields keep the code defaults; a document that is not an
// object, or a field of the wrong kind or outside its designer range (board size at least 4, goal and
// target spins at least 1, rewards at least 0, meter fills 0 to 100), logs an error naming the source
// and the field and gives null.
class GameDataParser {
public:
    static std::shared_ptr<GameData> Parse(const nlohmann::json& document, std::string_view sourceName);
};

} // namespace Kelvaro::Core
