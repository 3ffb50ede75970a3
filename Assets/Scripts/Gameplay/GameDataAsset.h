#pragma once

#include "Core/GameData.h"

#include <memory>
#include <string>

namespace Kelvaro::Gameplay {

// The game data asset read from its JSON resource.
class GameDataAsset {
public:
    static constexpr const char* DefaultPath = "GameData";

    // None when the resource is missing or is refused (the loader logs why).
    static std::shared_ptr<const Core::GameData> Load(const std::string& resourcePath = DefaultPath);
    // Whether the resource's file is there, refused or not.
    static bool Exists(const std::string& resourcePath = DefaultPath);
    // The file as the logs name it: "Resources/GameData.json".
    static std::string FileName(const std::string& resourcePath = DefaultPath);
};

} // namespace Kelvaro::Gameplay
