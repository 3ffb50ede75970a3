/*
 * Turns a JSON document into a BlockTheme in two stages: first all fields are read and checked,
 * then the sprite paths are looked up. A bad field rejects the whole theme, while a missing sprite
 * only logs a warning and leaves a null.
 */
#include "Core/BlockThemeParser.h"

#include "Core/JsonObjectReader.h"
#include "Engine/Base/Log.h"

#include <nlohmann/json.hpp>
#include <vector>

namespace Kelvaro::Core {

namespace {

using Reader = JsonObjectReader;

BlockTheme::SpritePtr SpriteAt(const std::string& path, std::string_view sourceName,
                               const BlockThemeParser::SpriteLookup& lookup)
{
    // An empty path never reaches the lookup.
    BlockTheme::SpritePtr sprite = path.empty() ? nullptr : lookup(path);
    if (!sprite) {
        Engine::Log::Warning("[BlockTheme] " + std::string(sourceName) + ": no sprite at \"" + path + "\"");
    }
    return sprite;
}

} // namespace

std::shared_ptr<BlockTheme> BlockThemeParser::Parse(const nlohmann::json& document, std::string_view sourceName,
                                                    const SpriteLookup& lookup)
{
    auto theme = std::make_shared<BlockTheme>();
    std::string preview;
    std::vector<std::string> blocks;
    try {
        const Reader reader(document, "");
        reader.String("Id", theme->Id);
        reader.String("DisplayName", theme->DisplayName);
        reader.Int("CoinsCost", theme->CoinsCost);
        reader.Int("GemsCost", theme->GemsCost);
        reader.String("Preview", preview);
        reader.StringList("Blocks", blocks);
        if (theme->Id.empty()) {
            // Thrown inside the try so that an empty id takes the same logged way out as a field
            // the reader rejects.
            throw Reader::FieldError("Id", "must name the theme");
        }
    } catch (const Reader::FieldError& error) {
        const std::string subject = error.Field.empty() ? "the document" : "field " + error.Field;
        Engine::Log::Error("[BlockTheme] " + std::string(sourceName) + ": " + subject + " " + error.what() +
                           "; theme left out");
        return nullptr;
    }
    // A theme without a preview path gets no warning.
    if (!preview.empty()) {
        theme->Preview = SpriteAt(preview, sourceName, lookup);
    }
    for (const std::string& path : blocks) {
        // A null is kept in its place, because the index is the colour bucket: if the second of
        // three paths fails, the third sprite still sits at index 2.
        theme->Blocks.push_back(SpriteAt(path, sourceName, lookup));
    }
    return theme;
}

} // namespace Kelvaro::Core
