#pragma once

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Every JSON text the game reads goes through here: a document nested deeper than MaxDepth is
// refused before it is built, so nothing that walks it recursively (copy, dump, compare) can run
// out of stack. No data file or store of ours comes anywhere near that depth.
class JsonDocument {
public:
    static constexpr int MaxDepth = 64;

    // The document, or none with the reason in error.
    static std::optional<nlohmann::json> Parse(std::string_view text, std::string& error);
};

} // namespace Engine
