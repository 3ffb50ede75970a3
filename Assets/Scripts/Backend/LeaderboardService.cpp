/*
 * Sends scores to the game server and reads boards back, turning loosely typed replies into
 * LeaderboardResult. A fetch first waits a limited time for a signed-in player, then calls the
 * server, parses the reply and tries once more after a failure. A submit makes a single call.
 * Server errors end up in the log, and callers of a fetch see them as an empty optional.
 */
#include "Backend/LeaderboardService.h"

#include "Backend/GameFunctions.h"
#include "Backend/AuthManager.h"

#include "Engine/Base/Log.h"
#include "Engine/Tasks/RealtimeDelay.h"
#include "Engine/Tasks/TaskCompletionSource.h"
#include "Platform/Backend/BackendError.h"

#include <exception>
#include <vector>

namespace Kelvaro::Backend {

using Platform::Backend::BackendError;
using Platform::Backend::Value;

namespace {

// Attempts counts the first call too, so a failing fetch makes two calls with one 1.2 second pause
// between them, after a sign-in wait of up to 5 seconds.
constexpr int Attempts = 2;
constexpr double PauseBetweenAttempts = 1.2;
constexpr float AuthWaitSeconds = 5.0f;
constexpr std::size_t ErrorTextLimit = 500;

bool SomeoneSignedIn()
{
    const Engine::Ref<AuthManager> auth = AuthManager::Instance();
    return auth && auth->IsSignedIn();
}

} // namespace

LeaderboardService& LeaderboardService::Instance()
{
    static LeaderboardService instance;
    return instance;
}

// Fire-and-forget: no wait for sign-in, no retry; a failure is only logged.
Engine::Task<void> LeaderboardService::SubmitAsync(std::string type, std::int64_t score)
{
    // A score of 0 or less is dropped without a call or a log line; 1 is the lowest score sent.
    if (type.empty() || score < 1) {
        co_return;
    }
    std::string failure;
    try {
        const Value reply = co_await GameFunctions::Client().CallAsync("submitLeaderboardScore", SubmitPayload(type, score));
        Engine::Log::Info("[LB] Submitted · type=" + type + " · score=" + std::to_string(score) + " · result=" + reply.ToText());
        co_return;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Warning("[LB] Submit failed · type=" + type + " · " + failure);
}

// None means an empty type or that both attempts failed; a reply that is no map still gives a
// result, with default values. The type is taken by value because the coroutine needs it after it
// has suspended.
Engine::Task<std::optional<LeaderboardResult>> LeaderboardService::FetchAsync(std::string type, int limit, bool friendsOnly)
{
    if (type.empty()) {
        co_return std::nullopt;
    }
    co_await WaitForAuthReady(AuthWaitSeconds);
    for (int attempt = 1; attempt <= Attempts; ++attempt) {
        // C++ forbids co_await inside a catch handler, so the error is kept here and the logging
        // and the pause follow after the handler has ended.
        std::exception_ptr failure;
        try {
            const Value reply = co_await GameFunctions::Client().CallAsync("getLeaderboard", FetchPayload(type, limit, friendsOnly));
            Engine::Log::Info("[LB] Fetch OK · type=" + type + " · friends=" + (friendsOnly ? "True" : "False")
                + " · attempt=" + std::to_string(attempt));
            // Parsing sits inside the try, so an exception thrown while reading the reply also
            // counts as a failed attempt.
            co_return ParseResult(reply);
        } catch (...) {
            failure = std::current_exception();
        }
        Engine::Log::Error("[LB] Fetch FAILED (attempt " + std::to_string(attempt) + ") · type=" + type + " · " + ErrorText(failure));
        if (attempt < Attempts) {
            co_await Engine::RealtimeDelay::For(PauseBetweenAttempts);
        }
    }
    co_return std::nullopt;
}

Engine::Task<void> LeaderboardService::WaitForAuthReady(float timeoutSec)
{
    if (SomeoneSignedIn()) {
        co_return;
    }
    // The sign-in event and the timeout race for one outcome; the account manager raises its events on
    // the main thread, so none can slip between the check above and the subscription.
    Engine::TaskCompletionSource<bool> signedIn;
    const Engine::Ref<AuthManager> auth = AuthManager::Instance();
    // The lambdas hold copies of the source that settle the same task. Without a manager there is
    // nothing to subscribe to, and the timeout alone ends the wait.
    const int subscription = auth ? auth->OnSignedIn().Add([signedIn](const Platform::Backend::User&) mutable { signedIn.TrySetResult(true); }) : -1;
    const Engine::Task<void> timeout = Engine::RealtimeDelay::For(timeoutSec);
    // The timer is not cancelled when sign-in wins; its later TrySetResult finds the outcome
    // already set and changes nothing.
    timeout.OnCompleted([signedIn]() mutable { signedIn.TrySetResult(false); });
    const bool arrived = co_await signedIn.GetTask();
    // Unsubscribes after either outcome, so repeated fetches leave no handlers behind on the
    // event.
    if (auth) {
        auth->OnSignedIn().Remove(subscription);
    }
    if (!arrived) {
        Engine::Log::Warning("[LB] WaitForAuthReady timed out — proceeding anyway (call may fail)");
    }
}

LeaderboardResult LeaderboardService::ParseResult(const Value& raw)
{
    LeaderboardResult result;
    if (!raw.IsMap()) {
        return result;
    }
    const Value* type = raw.Find("type");
    result.Type = type == nullptr ? std::optional<std::string>("") : type->IsString() ? std::optional(type->AsString()) : std::nullopt;
    result.MyRank = ToInt(raw, "myRank");
    result.MyScore = ToLong(raw, "myScore");
    result.MyDisplayName = TextAt(raw, "myDisplayName");
    result.TotalEntries = ToInt(raw, "totalEntries");
    const Value* rows = raw.Find("topScores");
    if (rows == nullptr || !rows->IsList()) {
        return result;
    }
    // Entries that are no maps are skipped, so TopScores can be shorter than the server's list.
    // Rank comes from the row itself, not from its position.
    for (const Value& row : rows->AsList()) {
        if (row.IsMap()) {
            // The values follow the field order of LeaderboardRow; swapping the two texts would
            // still compile and show ids as names.
            result.TopScores.push_back({ToInt(row, "rank"), TextAt(row, "uid"), TextAt(row, "displayName"),
                ToLong(row, "score"), row.IsTrueAt("isMe")});
        }
    }
    return result;
}

// A missing key reads as 0, so callers can't tell it from a real 0.
int LeaderboardService::ToInt(const Value& d, const std::string& k)
{
    const Value* value = d.Find(k);
    return value != nullptr ? value->ToInt32() : 0;
}

std::int64_t LeaderboardService::ToLong(const Value& d, const std::string& k)
{
    const Value* value = d.Find(k);
    return value != nullptr ? value->ToInt64() : 0;
}

std::string LeaderboardService::ErrorText(std::exception_ptr error)
{
    return BackendError::ChainText(error, BackendError::Walk::FirstInner, ErrorTextLimit);
}

// A value of another type is not converted: a number under this key gives an empty text, as a
// missing key does.
std::string LeaderboardService::TextAt(const Value& d, const std::string& k)
{
    const Value* value = d.Find(k);
    return value != nullptr && value->IsString() ? value->AsString() : std::string();
}

// Built outside the coroutines: GCC 12 cannot keep a braced list of pairs across a co_await.
Value::Map LeaderboardService::SubmitPayload(const std::string& type, std::int64_t score)
{
    return {{"type", type}, {"score", score}};
}

Value::Map LeaderboardService::FetchPayload(const std::string& type, int limit, bool friendsOnly)
{
    return {{"type", type}, {"limit", limit}, {"friendsOnly", friendsOnly}};
}

} // namespace Kelvaro::Backend
