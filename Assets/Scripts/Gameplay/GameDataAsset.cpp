/*
 * Loads game data by resource path, without the extension, and passes the JSON document to the
 * parser together with the file name used for messages.
 */
#include "Gameplay/GameDataAsset.h"

#include "Core/GameDataParser.h"
#include "Engine/Storage/Resources.h"

#include <filesystem>
#include <system_error>

namespace Kelvaro::Gameplay {

std::shared_ptr<const Core::GameData> GameDataAsset::Load(const std::string& resourcePath)
{
    const std::shared_ptr<const nlohmann::json> document = Engine::Resources::LoadJson(resourcePath);
    if (!document) {
        return nullptr;
    }
    return Core::GameDataParser::Parse(*document, FileName(resourcePath));
}

bool GameDataAsset::Exists(const std::string& resourcePath)
{
    std::error_code error;
    // The error_code form reports a failed lookup as false instead of throwing.
    return std::filesystem::is_regular_file(Engine::Resources::Root() / (resourcePath + ".json"), error);
}

std::string GameDataAsset::FileName(const std::string& resourcePath)
{
    return "Resources/" + resourcePath + ".json";
}

} // namespace Kelvaro::Gameplay
