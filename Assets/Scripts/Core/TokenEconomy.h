#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Core/GameState.h"

namespace Kelvaro::Core {

// Loyalty-token amounts and the rules that pay tokens earned in play into a game state. Every award
// also goes to the earn sink (the token ledger, installed by Backend at start-up), which reports it to
// the server without the caller waiting. Main thread only.
class TokenEconomy {
public:
    // Takes one award: why it was earned and how many tokens, and, when given, the save of the change
    // that pays it, which the sink runs in the same save as its own record of the award.
    using EarnSink = std::function<void(const std::string& reason, int amount, const std::function<void()>& saveAlongside)>;

    static constexpr int TokensPerDailyLogin = 50;
    static constexpr int TokensPerFiveMinutes = 25;
    static constexpr int TokensPerRewardedVideo = 50;
    static constexpr int TokensPerMissionDone = 100;
    static constexpr int TokensPerLevelUp = 200;
    static constexpr float SessionAwardIntervalSeconds = 300.0f;
    static constexpr int TokensFor5Dollars = 200000;
    static constexpr int TokensFor10Dollars = 380000;
    static constexpr int TokensFor25Dollars = 900000;
    static constexpr int TokensFor50Dollars = 1800000;
    static constexpr int TokensFor100Dollars = 3500000;
    static constexpr int RedemptionCooldownHours = 24;
    static constexpr int MinAgeForRedemption = 18;
    static constexpr int MaxRewardedVideosPerDay = 5;
    static constexpr int MaxSessionTokensPerDay = 300;

    // One award per UTC calendar date; utcNow is in ticks (100 ns since 0001-01-01). saveClaim, when
    // given, saves the claim stamp: the sink runs it in the save that records the award, so a restart
    // finds either both or neither.
    static int TryClaimDailyLogin(GameState* state, std::int64_t utcNow, const std::function<void()>& saveClaim = {});
    // Pays 25 tokens, and reports them, for every full 300 s of play time accrued.
    static int AccrueSessionTime(GameState* state, float deltaSeconds);
    static int AwardMissionDone(GameState* state);
    static int AwardRewardedVideo(GameState* state);
    // saveWithAward, when given, saves the level's pass: the sink runs it in the save that records the
    // award, so a kill never leaves a paid level open to be paid again.
    static int AwardLevelUp(GameState* state, const std::function<void()>& saveWithAward = {});
    static int CostForDenominationUsd(int denominationUsd);

    // Awards made while no sink is installed are held, and handed to the next sink installed, in the
    // order they were made; an empty sink holds them again from then on.
    static void SetEarnSink(EarnSink sink);

private:
    static int Award(GameState* state, int amount, const std::string& reason, const std::function<void()>& saveAlongside = {});
    static void Credit(GameState& state, int amount);
    static void Report(const std::string& reason, int amount, const std::function<void()>& saveAlongside);
    static void Deliver(const EarnSink& sink, const std::string& reason, int amount, const std::function<void()>& saveAlongside);
};

} // namespace Kelvaro::Core
