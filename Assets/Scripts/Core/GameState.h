#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/JackpotState.h"
#include "Core/JackpotTier.h"
#include "Core/MissionState.h"
#include "Core/Piece.h"

namespace Kelvaro::Core {

// The whole mutable state of one player's game; the game manager writes it, the views read it.
class GameState {
public:
    int Coins = 0;
    int Gems = 0;
    int Score = 0;
    int LifetimeScore = 0;
    int Energy = 0;
    std::int64_t EnergyRefillAtUtcTicks = 0;
    int Bet = 1;
    int WinStreak = 0;
    int PendingMult = 1;
    int PendingMultUses = 0;
    int ChainsThisTray = 0;
    bool LastWasChain = false;
    bool NextSpinForcedPower = false;
    std::array<std::string, 3> ReelFaces;
    std::array<bool, 3> Held{};
    std::array<PiecePtr, 3> Pieces;
    int SelectedIdx = -1;
    int CurrentLevel = 1;
    int LevelProg = 0;
    int LevelSpins = 0;
    int TotalStars = 0;
    std::vector<JackpotState> Jackpots;
    std::vector<MissionState> Missions;
    int LoyaltyTokens = 0;
    // Ticks (100 ns since 0001-01-01) of the UTC midnight of the last daily-login award; 0 for never.
    std::int64_t LastDailyLoginUtcTicks = 0;
    std::int64_t LifetimeTokensEarned = 0;
    std::int64_t LifetimeTokensRedeemed = 0;
    float SessionSecondsAccrued = 0.0f;
    bool GameOver = false;

    bool TrayEmpty() const;
    int HeldCount() const;
    // The first meter or mission that matches; null when there is none.
    JackpotState* GetJackpot(JackpotTier tier);
    const JackpotState* GetJackpot(JackpotTier tier) const;
    MissionState* GetMission(const std::string& id);
    const MissionState* GetMission(const std::string& id) const;
};

} // namespace Kelvaro::Core
