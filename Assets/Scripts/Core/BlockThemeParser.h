#pragma once

#include "Core/BlockTheme.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Kelvaro::Core {

// Reads a block theme asset from JSON: "Id" (required, not empty), "DisplayName", "CoinsCost", "GemsCost",
// "Preview" (a sprite's resource path) and "Blocks" (a list of them). Sprites come from the lookup; a path
// that gives none leaves its entry empty, with a warning. A document that is not an object, a field of the
// wrong kind or a missing id logs an error naming the source and gives null.
class BlockThemeParser {
public:
    using SpriteLookup = std::function<BlockTheme::SpritePtr(const std::string& resourcePath)>;

    static std::shared_ptr<BlockTheme> Parse(const nlohmann::json& document, std::string_view sourceName,
                                             const SpriteLookup& lookup);
};

} // namespace Kelvaro::Core
