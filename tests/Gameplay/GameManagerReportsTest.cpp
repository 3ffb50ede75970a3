/*
 * Checks what a finished run and a completed level report, by calling CheckGameOver and
 * CheckLevelComplete on a prepared state. Leaderboard submits are answered later by the live test
 * server, so they are awaited and read from the log. Analytics events are read from the list of
 * recent events. Analytics must be ready before a test acts, which SetUp waits for.
 */
#include "Support/LiveBackendFixture.h"
#include "Support/SpawnedGameManagerFixture.h"

#include "Backend/AnalyticsBootstrap.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Platform/Backend/Analytics.h"
#include "Platform/Backend/AnalyticsParameter.h"

#include <algorithm>
#include <string>
#include <vector>

namespace GameplayTest {
namespace {

using Kelvaro::Backend::AnalyticsBootstrap;
using Platform::Backend::Analytics;
using Platform::Backend::AnalyticsParameter;

// A signed-in player on a live game server with analytics collecting: what the end of a run and the
// completion of a level send to the leaderboards and to analytics.
class GameManagerReports : public EngineTest::WithLiveServer<SpawnedGameManagerFixture> {
protected:
    void SetUp() override
    {
        WithLiveServer::SetUp();
        StartSignedIn();
        AnalyticsBootstrap::AutoBootstrap();
        FramesUntil([] { return AnalyticsBootstrap::Ready(); });
    }

    // Both hold static state that outlives a test, so an event left over from one test could be
    // found by the next.
    void ResetProcessState() override
    {
        AnalyticsBootstrap::ResetForTests();
        Analytics::Reset();
    }

    // "type=… · score=…" of each submit, in the order the server answered, once it answered `count`.
    std::vector<std::string> SubmittedScores(std::size_t count)
    {
        // Failed submits count as answers too. A failure then ends the wait and shows as a missing
        // entry in the comparison.
        const auto answered = [&] {
            return RecordedLog().Count(Engine::LogLevel::Info, "[LB] Submitted · ") +
                   RecordedLog().Count(Engine::LogLevel::Warning, "[LB] Submit failed");
        };
        FramesUntil([&] { return answered() >= count; });
        std::vector<std::string> scores;
        for (const std::string& line : LogLines()) {
            const std::string prefix = "[LB] Submitted · ";
            if (line.rfind(prefix, 0) == 0) {
                // Keeps the part between the prefix and the result, such as "type=lifetime ·
                // score=900". The subtraction turns the found position into a length.
                scores.push_back(line.substr(prefix.size(), line.find(" · result=") - prefix.size()));
            }
        }
        // Sorting by text makes the result independent of which answer came first, so expected
        // lists must be in alphabetical order.
        std::sort(scores.begin(), scores.end());
        return scores;
    }

    static std::vector<AnalyticsParameter> EventParameters(const std::string& name)
    {
        for (const Analytics::Event& event : Analytics::RecentEvents()) {
            if (event.Name == name) {
                return event.Parameters;
            }
        }
        // ADD_FAILURE is used because the fatal assertions can't be used in a function that
        // returns a value.
        ADD_FAILURE() << "no event " << name;
        return {};
    }
};

TEST_F(GameManagerReports, GameOverSubmitsTheRunAndTheLifetimeScoreAndSendsItsEvent)
{
    // The stored record is above this run's 40, so the event must report 100 while the leaderboard
    // still gets the 40.
    Engine::PlayerPrefs::SetInt("kr_high_score", 100);
    state->Score = 40;
    state->LifetimeScore = 900;
    // With every row filled, not even the one-cell dot fits, which is what ends the game.
    for (int y = 0; y < 8; ++y) {
        FillRow(*gm, y);
    }
    Select(*gm, "dot");
    gm->CheckGameOver();
    ASSERT_TRUE(state->GameOver);

    EXPECT_EQ(SubmittedScores(2), (std::vector<std::string>{"type=all_time · score=40", "type=lifetime · score=900"}));
    EXPECT_EQ(EventParameters("game_over"),
              (std::vector<AnalyticsParameter>{{"score", std::int64_t{40}}, {"level", std::int64_t{1}},
                                               {"high_score", std::int64_t{100}}}));
}

TEST_F(GameManagerReports, ACompletedLevelSubmitsItsNumberAndBothScoresAndSendsItsEvent)
{
    state->Score = 70;
    state->LifetimeScore = 700;
    state->LevelSpins = 6;
    state->LevelProg = 3;
    // Taken before the call because completing the level pays tokens. The difference is the reward
    // the event must carry, whatever its size.
    const int tokensBefore = state->LoyaltyTokens;
    gm->CheckLevelComplete();
    ASSERT_EQ(state->CurrentLevel, 2);

    // levels_cleared carries 1, the level just finished, although `CurrentLevel` is already 2.
    EXPECT_EQ(SubmittedScores(3), (std::vector<std::string>{"type=all_time · score=70", "type=levels_cleared · score=1",
                                                            "type=lifetime · score=700"}));
    EXPECT_EQ(EventParameters("level_complete"),
              (std::vector<AnalyticsParameter>{{"level", std::int64_t{1}},
                                               {"stars", std::int64_t{2}},
                                               {"spins_used", std::int64_t{6}},
                                               {"coins_reward", std::int64_t{data->GetLevel(1)->CoinReward}},
                                               {"tokens_reward", std::int64_t{state->LoyaltyTokens - tokensBefore}}}));
}

} // namespace
} // namespace GameplayTest
