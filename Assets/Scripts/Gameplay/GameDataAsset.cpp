#include "Gameplay/GameDataAsset.h"

#include "Core/GameDataParser.h"
#include "Engine/Storage/Resources.h"

namespace Kelvaro::Gameplay {

std::shared_ptr<const Core::GameData> GameDataAsset::Load(const std::string& resourcePath)
{
    const std::shared_ptr<const nlohmann::json> document = Engine::Resources::LoadJson(resourcePath);
    if (!document) {
        return nullptr;
    }
    return Core::GameDataParser::Parse(*document, "Resources/" + resourcePath);
}

} // namespace Kelvaro::Gameplay
