#pragma once

#include <string>

namespace Kelvaro::Backend {

// The app's keys and ids with the outside services, read from the resource "ServiceSettings":
// configuration, not code, so a build for another project changes the file alone. A missing
// file or entry leaves the value empty (logged once).
struct ServiceSettings {
    static constexpr const char* ResourcePath = "ServiceSettings";

    std::string attributionDevKey;
    std::string webClientId;
    std::string leaderboardAllTimeHighScore;
    std::string leaderboardLifetimeScore;
    std::string leaderboardLevelsCleared;
    // The app store's web host of the game's listing, which invite links point to.
    std::string storeHost;

    // Loaded on first use.
    static const ServiceSettings& Get();
    static ServiceSettings Load();
};

} // namespace Kelvaro::Backend
