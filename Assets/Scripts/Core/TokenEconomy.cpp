/*
 * Pays loyalty tokens into a game state and passes word of them to a sink that can be swapped at
 * run time. An award first changes the state through Credit, then goes to Report, which either
 * delivers it to the sink or holds it until SetEarnSink installs one. The sink and the held awards
 * are shared by the whole process and have no lock, so calls must stay on one thread.
 */
#include "Core/TokenEconomy.h"

#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "Core/Saturating.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/UtcClock.h"

namespace Kelvaro::Core {

namespace {

struct HeldAward {
    std::string reason;
    int amount;
};

struct EarnReporting {
    TokenEconomy::EarnSink sink;
    std::vector<HeldAward> held;
};

// Built on first use, so an award or a sink set during static initialisation still finds it ready.
EarnReporting& Reporting()
{
    static EarnReporting reporting;
    return reporting;
}

} // namespace

int TokenEconomy::Award(GameState* state, int amount, const std::string& reason, const std::function<void()>& saveAlongside)
{
    if (state == nullptr) {
        return 0;
    }
    // The credit comes before the report because saveAlongside may run inside Report and has to
    // find the tokens already in the state.
    Credit(*state, amount);
    Report(reason, amount, saveAlongside);
    return amount;
}

void TokenEconomy::Credit(GameState& state, int amount)
{
    state.LoyaltyTokens = AddSaturated(state.LoyaltyTokens, amount);
    state.LifetimeTokensEarned = AddSaturated(state.LifetimeTokensEarned, static_cast<std::int64_t>(amount));
}

// Without a sink the award is held in memory and the change that pays it is saved on its own.
void TokenEconomy::Report(const std::string& reason, int amount, const std::function<void()>& saveAlongside)
{
    EarnReporting& reporting = Reporting();
    if (!reporting.sink) {
        reporting.held.push_back({reason, amount});
        if (saveAlongside) {
            saveAlongside();
        }
        return;
    }
    Deliver(reporting.sink, reason, amount, saveAlongside);
}

void TokenEconomy::Deliver(const EarnSink& sink, const std::string& reason, int amount, const std::function<void()>& saveAlongside)
{
    // The tokens are already credited here, so a sink that throws costs a log line and not the
    // player's award.
    try {
        sink(reason, amount, saveAlongside);
    } catch (const std::exception& error) {
        Engine::Log::Warning("[TokenEconomy] ReportToServer(" + reason + ") failed: " + error.what());
    }
}

void TokenEconomy::SetEarnSink(EarnSink sink)
{
    EarnReporting& reporting = Reporting();
    reporting.sink = std::move(sink);
    if (!reporting.sink) {
        return;
    }
    // Taken out first: an award made while the held ones are handed over goes straight to the sink.
    const std::vector<HeldAward> held = std::exchange(reporting.held, {});
    // A copy is called, so a sink that installs another one during the hand-over does not destroy
    // the function that is running. The held awards go out without a save, since theirs ran when
    // they were made.
    const EarnSink installed = reporting.sink;
    for (const HeldAward& award : held) {
        Deliver(installed, award.reason, award.amount, {});
    }
}

int TokenEconomy::TryClaimDailyLogin(GameState* state, std::int64_t utcNow, const std::function<void()>& saveClaim)
{
    if (state == nullptr) {
        return 0;
    }
    const std::int64_t today = Engine::UtcClock::MidnightTicks(utcNow);
    if (state->LastDailyLoginUtcTicks > 0 && Engine::UtcClock::MidnightTicks(state->LastDailyLoginUtcTicks) == today) {
        return 0;
    }
    // Stamp and credit are both in place before Report, so saveClaim writes them together. A stamp
    // of 0 or below counts as no claim yet.
    state->LastDailyLoginUtcTicks = today;
    Credit(*state, TokensPerDailyLogin);
    Report("daily_login", TokensPerDailyLogin, saveClaim);
    return TokensPerDailyLogin;
}

// The remainder stays in the state for the next call: 650 s accrued goes to 350 and then 50, which
// makes two awards and returns 50 tokens. The negated comparison also turns away NaN.
int TokenEconomy::AccrueSessionTime(GameState* state, float deltaSeconds)
{
    // An infinite step would never be paid off.
    if (state == nullptr || !(deltaSeconds > 0.0f) || !std::isfinite(deltaSeconds)) {
        return 0;
    }
    state->SessionSecondsAccrued += deltaSeconds;
    int granted = 0;
    while (state->SessionSecondsAccrued >= SessionAwardIntervalSeconds) {
        const float remaining = state->SessionSecondsAccrued - SessionAwardIntervalSeconds;
        // Beyond float precision a subtraction no longer moves the total; what it cannot count is dropped.
        if (remaining == state->SessionSecondsAccrued) {
            state->SessionSecondsAccrued = 0.0f;
            break;
        }
        state->SessionSecondsAccrued = remaining;
        granted = AddSaturated(granted, Award(state, TokensPerFiveMinutes, "session_5min"));
    }
    return granted;
}

int TokenEconomy::AwardMissionDone(GameState* state)
{
    return Award(state, TokensPerMissionDone, "mission");
}

int TokenEconomy::AwardRewardedVideo(GameState* state)
{
    return Award(state, TokensPerRewardedVideo, "rewarded_video");
}

int TokenEconomy::AwardLevelUp(GameState* state, const std::function<void()>& saveWithAward)
{
    return Award(state, TokensPerLevelUp, "level_up", saveWithAward);
}

// An amount that is not on offer costs 0, so callers must take 0 as a refusal and not as a free
// reward.
int TokenEconomy::CostForDenominationUsd(int denominationUsd)
{
    switch (denominationUsd) {
    case 5:
        return TokensFor5Dollars;
    case 10:
        return TokensFor10Dollars;
    case 25:
        return TokensFor25Dollars;
    case 50:
        return TokensFor50Dollars;
    case 100:
        return TokensFor100Dollars;
    default:
        return 0;
    }
}

} // namespace Kelvaro::Core
