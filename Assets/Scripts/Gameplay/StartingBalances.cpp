/*
 * Gives the preferences a starting amount of coins and gems for whichever key is missing, from the
 * game data asset or else from a default-built GameData. The test is for the key and not its
 * value, so a balance spent down to 0 is never topped up.
 */
#include "Gameplay/StartingBalances.h"

#include "Core/GameData.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Gameplay/GameDataAsset.h"
#include "Gameplay/GameManager.h"

#include <memory>

namespace Kelvaro::Gameplay {

namespace {

void StoreIfAbsent(const char* key, int starting)
{
    if (!Engine::PlayerPrefs::HasKey(key)) {
        Engine::PlayerPrefs::SetInt(key, starting);
    }
}

} // namespace

void StartingBalances::StoreWhereMissing()
{
    // The usual case once both are stored; leaving here spares loading the asset.
    if (Engine::PlayerPrefs::HasKey(GameManager::PrefCoins) && Engine::PlayerPrefs::HasKey(GameManager::PrefGems)) {
        return;
    }
    // Without the asset the game data's own defaults are what a game would start with.
    const std::shared_ptr<const Core::GameData> loaded = GameDataAsset::Exists() ? GameDataAsset::Load() : nullptr;
    const Core::GameData defaults;
    // Each key is tested on its own: with coins stored and gems missing, only the gems are
    // written.
    StoreIfAbsent(GameManager::PrefCoins, loaded ? loaded->StartCoins : defaults.StartCoins);
    StoreIfAbsent(GameManager::PrefGems, loaded ? loaded->StartGems : defaults.StartGems);
}

} // namespace Kelvaro::Gameplay
