#pragma once

#include "Core/GameData.h"

#include <memory>
#include <string>

namespace Kelvaro::Gameplay {

// The game data asset read from its JSON resource.
class GameDataAsset {
public:
    static constexpr const char* DefaultPath = "GameData";

    // None when the resource is missing or does not parse (the parser logs why).
    static std::shared_ptr<const Core::GameData> Load(const std::string& resourcePath = DefaultPath);
};

} // namespace Kelvaro::Gameplay
