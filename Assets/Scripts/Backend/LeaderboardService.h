#pragma once

#include "Backend/LeaderboardResult.h"

#include "Engine/Tasks/Task.h"
#include "Platform/Backend/Value.h"

#include <cstdint>
#include <exception>
#include <optional>
#include <string>

namespace Kelvaro::Backend {

// The leaderboard client; a plain singleton made on first use. A submission is fire-and-forget; a
// fetch waits a bounded time for sign-in, then makes at most two attempts 1.2 s apart.
class LeaderboardService {
public:
    static constexpr const char* TypeAllTime = "all_time";
    static constexpr const char* TypeLifetime = "lifetime";
    static constexpr const char* TypeLevelsCleared = "levels_cleared";

    static LeaderboardService& Instance();

    // Submits a score to one board; the task never fails toward the caller.
    Engine::Task<void> SubmitAsync(std::string type, std::int64_t score);
    // The board, or none when it could not be read (an empty type, or two failed attempts).
    Engine::Task<std::optional<LeaderboardResult>> FetchAsync(std::string type, int limit, bool friendsOnly);

    // Ends when someone is signed in (at once, or at the account manager's sign-in event) or when
    // the timeout has passed in real time; never fails.
    static Engine::Task<void> WaitForAuthReady(float timeoutSec);
    // A reply of the wrong shape gives an empty result; a number that does not convert throws.
    static LeaderboardResult ParseResult(const Platform::Backend::Value& raw);
    static int ToInt(const Platform::Backend::Value& d, const std::string& k);
    static std::int64_t ToLong(const Platform::Backend::Value& d, const std::string& k);
    // "Type: message | Type: message ...", walking aggregates by their first member and other
    // errors by their cause, until the text reaches 500 characters.
    static std::string ErrorText(std::exception_ptr error);

private:
    LeaderboardService() = default;

    static Platform::Backend::Value::Map SubmitPayload(const std::string& type, std::int64_t score);
    static Platform::Backend::Value::Map FetchPayload(const std::string& type, int limit, bool friendsOnly);
    // The text under k; "" when it is absent or no text.
    static std::string TextAt(const Platform::Backend::Value& d, const std::string& k);
};

} // namespace Kelvaro::Backend
