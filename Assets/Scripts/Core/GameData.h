#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "Core/LevelDefinition.h"
#include "Core/MissionState.h"
#include "Core/ShapeDefinition.h"
#include "Core/Tier.h"
#include "Core/TierPayout.h"

namespace Kelvaro::Core {

// The read-only game configuration, with lookups by shape id, tier and level number.
class GameData {
public:
    int GridSize = 8;
    std::vector<ShapePtr> Shapes;
    std::vector<TierPayout> TierPayouts;
    std::vector<LevelPtr> Levels;
    int StartCoins = 125;
    int StartGems = 0;
    int EnergyMax = 30;
    int EnergyRefillSeconds = 180;
    int JackpotMiniBase = 10000;
    int JackpotMinorBase = 40000;
    int JackpotMajorBase = 200000;
    int JackpotGrandBase = 1000000;
    // Where the four jackpot meters start each time the play scene opens, Mini first.
    std::array<std::int64_t, 4> JackpotStartValues{12345, 45678, 234567, 1234567};
    // The missions of every new run, each from 0.
    std::vector<MissionState> Missions{{"spins", "SPIN THE REELS", "", 12, 0, 500},
                                       {"power", "POWER PIECES", "", 3, 0, 800},
                                       {"chains", "CHAIN BONUSES", "", 2, 0, 1000}};
    int PairMatchCoins = 100;
    int ChainBonusCoinsPerChain = 500;
    int GoldBonusCoins = 500;
    int BuyFeatureCost = 5000;
    std::vector<int> BetOptions{1, 2, 3};

    // Rebuilds both lookup tables from the lists; a later duplicate wins.
    void BuildLookups() const;
    ShapePtr GetShape(const std::string& id) const;
    std::optional<TierPayout> GetPayout(Core::Tier tier) const;
    // Level numbers cycle through the list; 0 and below give the first level.
    LevelPtr GetLevel(int oneBasedIndex) const;

private:
    // Built on first use; the lists do not change while the game runs.
    mutable std::optional<std::unordered_map<std::string, ShapePtr>> _shapeById;
    mutable std::optional<std::unordered_map<Core::Tier, TierPayout>> _payoutByTier;
};

} // namespace Kelvaro::Core
