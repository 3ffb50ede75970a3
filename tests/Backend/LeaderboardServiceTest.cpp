/*
 * Exercises the leaderboard client in three layers: reading replies and error chains as plain
 * function calls, the sign-in wait and the retry on the frame clock, and submits and fetches
 * against a live server. A fetch first waits for a signed-in player, then makes up to two
 * attempts, and gives an empty optional when both fail. Tests that have to wait pump frames until
 * the task completes, so time here is counted in frames.
 */
#include <gtest/gtest.h>

#include "Backend/LeaderboardService.h"
#include "Support/EngineTestFixture.h"
#include "Support/LiveBackendFixture.h"

#include "Backend/AuthManager.h"

#include "Engine/Loop/Time.h"
#include "Platform/Backend/Auth.h"
#include "Platform/Backend/BackendApp.h"
#include "Platform/Backend/BackendError.h"

#include <utility>

using namespace Kelvaro::Backend;
using Platform::Backend::Value;

namespace {

TEST(LeaderboardReplyTest, RowsAndOwnPlaceAreReadLeniently)
{
    // Numbers are accepted as integers, doubles or numeric text: "7" reads as 7, 2.0 as 2, and
    // 1234.5 drops its fraction to give 1234. The score needs 64 bits, since 5,000,000,000 is
    // beyond a 32-bit integer.
    const LeaderboardResult result = LeaderboardService::ParseResult(Value::Map{
        {"type", "all_time"},
        {"myRank", "7"},
        {"myScore", std::int64_t{5'000'000'000}},
        {"myDisplayName", "Blue"},
        {"totalEntries", 2.0},
        {"topScores", Value::List{
            Value::Map{{"rank", 1}, {"uid", "u1"}, {"displayName", "Ann"}, {"score", 1234.5}, {"isMe", "true"}},
            Value("not a row"),
            Value::Map{{"rank", 2}, {"uid", 5}, {"score", "  -7 "}, {"isMe", true}},
        }},
    });
    EXPECT_EQ(result.Type, "all_time");
    EXPECT_EQ(result.MyRank, 7);
    EXPECT_EQ(result.MyScore, 5'000'000'000);
    EXPECT_EQ(result.MyDisplayName, "Blue");
    EXPECT_EQ(result.TotalEntries, 2);
    // The text entry in the middle is skipped without ending the list, so the third input element
    // lands at index 1.
    ASSERT_EQ(result.TopScores.size(), 2u);
    EXPECT_EQ(result.TopScores[0].Score, 1234);
    // Flags are read more strictly than numbers: the text "true" gives false, while the boolean in
    // the other row is accepted.
    EXPECT_FALSE(result.TopScores[0].IsMe);
    // A uid of the wrong type and a missing display name both become empty text. The score text is
    // trimmed before it is read as -7.
    EXPECT_EQ(result.TopScores[1].Uid, "");
    EXPECT_EQ(result.TopScores[1].DisplayName, "");
    EXPECT_EQ(result.TopScores[1].Score, -7);
    EXPECT_TRUE(result.TopScores[1].IsMe);
}

TEST(LeaderboardReplyTest, ShapesThatAreNoBoardGiveAnEmptyResultAndBadNumbersThrow)
{
    for (const Value& raw : {Value(), Value(Value::List{}), Value("board")}) {
        const LeaderboardResult empty = LeaderboardService::ParseResult(raw);
        EXPECT_EQ(empty.Type, std::nullopt);
        EXPECT_TRUE(empty.TopScores.empty());
    }
    // The type tells these shapes apart: a value that is not a map leaves it unset, a map without
    // the key gives empty text, and a key holding a number leaves it unset again.
    EXPECT_EQ(LeaderboardService::ParseResult(Value::Map{}).Type, "");
    EXPECT_EQ(LeaderboardService::ParseResult(Value::Map{{"type", 3}}).Type, std::nullopt);
    EXPECT_TRUE(LeaderboardService::ParseResult(Value::Map{{"topScores", Value::Map{}}}).TopScores.empty());
    // A rank of 2 to the power 40 is out of range and throws, rather than being cut down to a
    // wrong place.
    EXPECT_THROW(LeaderboardService::ParseResult(Value::Map{{"myRank", std::int64_t{1} << 40}}), std::exception);
    EXPECT_THROW(LeaderboardService::ParseResult(Value::Map{{"topScores", Value::List{Value::Map{{"score", "abc"}}}}}), std::exception);
}

TEST(LeaderboardReplyTest, ErrorTextWalksAggregatesByTheirFirstMemberAndStopsPast500Characters)
{
    using Platform::Backend::BackendError;
    const auto inner = std::make_exception_ptr(BackendError::Network("network down"));
    const auto wrapped = std::make_exception_ptr(BackendError("FunctionsError", "call failed", "INTERNAL", {inner}));
    // The aggregate holds wrapped first, and wrapped carries inner as its cause. Following first
    // members therefore gives aggregate, wrapped, inner, which is the order looked for below.
    const auto aggregate = std::make_exception_ptr(BackendError::Aggregate({wrapped, inner}));
    const std::string text = LeaderboardService::ErrorText(aggregate);
    EXPECT_EQ(text.find("AggregateError: "), 0u) << text;
    EXPECT_NE(text.find(" | FunctionsError: call failed | NetworkError: "), std::string::npos) << text;

    std::exception_ptr chain = std::make_exception_ptr(BackendError("DeepError", std::string(120, 'x')));
    // Eleven nested errors of 131 characters each, joined by 3-character separators, would come to
    // 1,471. In whole entries, three make 399 and the fourth brings the text to 533, inside the
    // bounds below; a fifth would give 667 and fail.
    for (int i = 0; i < 10; ++i) {
        chain = std::make_exception_ptr(BackendError("DeepError", std::string(120, 'x'), {}, {chain}));
    }
    const std::string capped = LeaderboardService::ErrorText(chain);
    EXPECT_GE(capped.size(), 500u);
    EXPECT_LT(capped.size(), 500u + 140u);
}

// The sign-in wait runs on the frame clock, so it is timed in headless frames.
class LeaderboardWaitTest : public EngineTest::EngineTestFixture {};

TEST_F(LeaderboardWaitTest, WithNobodySignedInTheWaitLasts5SecondsThenWarns)
{
    Engine::Task<void> wait = LeaderboardService::WaitForAuthReady(5.0f);
    int frames = 0;
    // The frame limit keeps a wait that does not end from hanging the test.
    while (!wait.IsCompleted() && frames < 1000) {
        Frames(1);
        ++frames;
    }
    ASSERT_TRUE(wait.IsCompleted());
    EXPECT_NEAR(Engine::Time::RealtimeSinceStartup(), 5.0, 2.0 / 60.0);
    EXPECT_TRUE(LogContains("[LB] WaitForAuthReady timed out — proceeding anyway (call may fail)"));
}

TEST_F(LeaderboardWaitTest, AFetchWithAnEmptyTypeAnswersNothingAtOnce)
{
    // An empty type is turned away before the sign-in wait, so the task is complete without a
    // frame having run.
    Engine::Task<std::optional<LeaderboardResult>> fetch = LeaderboardService::Instance().FetchAsync("", 50, false);
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(fetch.GetResult(), std::nullopt);
}

TEST_F(LeaderboardWaitTest, AFetchThatCannotReachTheServerTriesTwice1Point2SecondsApartAndAnswersNothing)
{
    // With an empty configuration there is no server to reach, so nobody gets signed in and both
    // attempts fail.
    Platform::Backend::BackendApp::Configure({}, {});
    Engine::Task<std::optional<LeaderboardResult>> fetch = LeaderboardService::Instance().FetchAsync("all_time", 50, true);
    for (int frame = 0; frame < 1000 && !fetch.IsCompleted(); ++frame) {
        Frames(1);
    }
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_EQ(fetch.GetResult(), std::nullopt);
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Error, "[LB] Fetch FAILED (attempt 1) · type=all_time · NetworkError: "), 1u);
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Error, "[LB] Fetch FAILED (attempt 2)"), 1u);
    // The 5-second sign-in wait is paid once, before the first attempt, and the 1.2-second pause
    // lies between the attempts. Waiting again before the second attempt would give 11.2 seconds
    // and fail here.
    EXPECT_NEAR(Engine::Time::RealtimeSinceStartup(), 5.0 + 1.2, 3.0 / 60.0);
}

class LeaderboardServerTest : public EngineTest::LiveBackendFixture {};

TEST_F(LeaderboardServerTest, ASignInDuringTheWaitEndsItAtTheSignInEvent)
{
    AuthManager::AutoBootstrap();
    // The bootstrap has not signed anyone in yet at this point, which lets the wait begin while
    // there is still something to wait for.
    ASSERT_FALSE(AuthManager::Instance()->IsSignedIn());
    // A long timeout: the frames of this test run as fast as the server answers.
    const Engine::Task<void> wait = LeaderboardService::WaitForAuthReady(60.0f);
    bool signedInWhenDone = false;
    // The callback samples the sign-in state at the moment the wait ends. Reading it after the
    // frames have run would not show which of the two came first.
    wait.OnCompleted([&] { signedInWhenDone = AuthManager::Instance()->IsSignedIn(); });
    FramesUntilDone(wait);
    EXPECT_TRUE(signedInWhenDone);
    EXPECT_FALSE(LogContains("WaitForAuthReady timed out"));
}

TEST_F(LeaderboardServerTest, SubmittedScoresComeBackRankedWithTheCallersOwnPlace)
{
    AuthManager::AutoBootstrap();
    FramesUntil([] { return AuthManager::Instance() && AuthManager::Instance()->IsSignedIn(); });
    FramesUntilDone(LeaderboardService::Instance().SubmitAsync(LeaderboardService::TypeAllTime, 900));
    // The lower score goes second, so the 900 expected below shows that the board keeps the best
    // score and not the latest or the sum, and one row that it does not add a second entry.
    FramesUntilDone(LeaderboardService::Instance().SubmitAsync(LeaderboardService::TypeAllTime, 400));

    const std::optional<LeaderboardResult> board =
        FramesUntilDone(LeaderboardService::Instance().FetchAsync(LeaderboardService::TypeAllTime, 50, false));
    ASSERT_TRUE(board.has_value());
    EXPECT_FALSE(LogContains("WaitForAuthReady timed out"));
    EXPECT_EQ(board->Type, "all_time");
    EXPECT_EQ(board->MyRank, 1);
    EXPECT_EQ(board->MyScore, 900);
    ASSERT_EQ(board->TopScores.size(), 1u);
    EXPECT_TRUE(board->TopScores[0].IsMe);
    EXPECT_EQ(board->TopScores[0].Score, 900);
}

// A score below 1 or a board without a name is not sent; the boards stay as they were.
TEST_F(LeaderboardServerTest, ASubmitOfNoScoreOrToNoBoardSendsNothing)
{
    StartSignedIn();
    for (const auto& [type, score] : {std::pair{"all_time", 0}, std::pair{"all_time", -5}, std::pair{"", 50}}) {
        SCOPED_TRACE(type + std::string(" ") + std::to_string(score));
        const Engine::Task<void> submit = LeaderboardService::Instance().SubmitAsync(type, score);
        EXPECT_TRUE(submit.IsCompleted()) << "answered at once";
    }
    // The board is read back from the server, because a completed task alone would not show that
    // the scores were left out.
    const std::optional<LeaderboardResult> board =
        FramesUntilDone(LeaderboardService::Instance().FetchAsync(LeaderboardService::TypeAllTime, 50, false));
    ASSERT_TRUE(board.has_value());
    EXPECT_TRUE(board->TopScores.empty());
    EXPECT_FALSE(LogContains("[LB] Submit"));
}

TEST_F(LeaderboardServerTest, ASubmitTheServerNeverGetsIsLoggedAsAWarning)
{
    StartSignedIn();
    // The server stops after the sign-in, so the failure belongs to the submit call itself. A
    // submit returns no value, which makes the log line the evidence of what happened.
    server->Stop();
    FramesUntilDone(LeaderboardService::Instance().SubmitAsync(LeaderboardService::TypeLifetime, 70));
    EXPECT_TRUE(RecordedLog().Contains(Engine::LogLevel::Warning, "[LB] Submit failed · type=lifetime · "));
    EXPECT_FALSE(LogContains("[LB] Submitted"));
}

// The first attempt finds the server down; it is back before the second, which reads the board.
TEST_F(LeaderboardServerTest, AFetchWhoseFirstAttemptFailsReadsTheBoardOnTheSecond)
{
    StartSignedIn();
    FramesUntilDone(LeaderboardService::Instance().SubmitAsync(LeaderboardService::TypeAllTime, 900));
    server->Stop();
    const Engine::Task<std::optional<LeaderboardResult>> fetch =
        LeaderboardService::Instance().FetchAsync(LeaderboardService::TypeAllTime, 50, false);
    // The restart is tied to the first failure line and not to a number of frames. The server has
    // to be back within the 1.2-second pause, or the second attempt fails as well.
    FramesUntil([&] { return LogContains("[LB] Fetch FAILED (attempt 1)"); });
    server->Resume();
    const std::optional<LeaderboardResult> board = FramesUntilDone(fetch);
    ASSERT_TRUE(board.has_value());
    // The 900 was submitted before the stop, so this also relies on Stop and Resume keeping the
    // server's data.
    EXPECT_EQ(board->MyScore, 900);
    EXPECT_TRUE(LogContains("[LB] Fetch OK · type=all_time · friends=False · attempt=2"));
}

} // namespace
