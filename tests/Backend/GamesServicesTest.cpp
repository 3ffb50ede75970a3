/*
 * Checks how the games services behave without their plugin: initializing logs once and still
 * counts as activated, opening the full board list logs on each call, and reporting a score or
 * opening a single board adds no info line.
 */
#include <gtest/gtest.h>

#include "Support/EngineTestFixture.h"

#include "Backend/GamesServices.h"

using Kelvaro::Backend::GamesServices;

namespace {

class GamesServicesTest : public EngineTest::EngineTestFixture {
protected:
    void TearDown() override
    {
        GamesServices::ResetForTests();
        EngineTestFixture::TearDown();
    }
};

} // namespace

TEST_F(GamesServicesTest, WithoutThePluginItLogsOnceForInitializeAndEveryTimeForTheBoards)
{
    GamesServices::Initialize();
    GamesServices::Initialize();
    EXPECT_TRUE(GamesServices::IsActivated());
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[GamesServices] Plugin not installed (GAMES_SERVICES_INSTALLED define missing)"), 1u);

    GamesServices::ShowAllLeaderboards();
    GamesServices::ShowAllLeaderboards();
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[GamesServices] ShowAllLeaderboards — plugin not installed yet"), 2u);

    // The count is taken here so that the five calls below can be shown to add nothing. They cover
    // a negative score, empty board ids and valid arguments, which are equally silent without the
    // plugin.
    const std::size_t lines = RecordedLog().Count(Engine::LogLevel::Info);
    GamesServices::ReportScore(-1, GamesServices::LeaderboardAllTimeHighScore());
    GamesServices::ReportScore(10, "");
    GamesServices::ReportScore(10, GamesServices::LeaderboardLevelsCleared());
    GamesServices::ShowLeaderboard("");
    GamesServices::ShowLeaderboard(GamesServices::LeaderboardLifetimeScore());
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info), lines);
    EXPECT_EQ(GamesServices::LeaderboardAllTimeHighScore().size(), 18u) << "the ids come from the service settings";
}
