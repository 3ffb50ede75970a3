#include "ServerFixture.h"

namespace {

class LeaderboardFunctionsTest : public ServerFixture {
protected:
    void Submit(const Player& player, std::int64_t score, const std::string& board = "all_time")
    {
        ASSERT_EQ(Call(player, "submitLeaderboardScore", {{"type", board}, {"score", score}}).status, 200);
        server->AdvanceSeconds(1);
    }

    nlohmann::json Board(const Player& player, const nlohmann::json& extra = nlohmann::json::object()) const
    {
        nlohmann::json data{{"type", "all_time"}};
        data.update(extra);
        return Call(player, "getLeaderboard", data).Result();
    }
};

} // namespace

TEST_F(LeaderboardFunctionsTest, BestScorePerAccountRankedWithAStableTieOrder)
{
    const Player a = NewPlayer(), b = NewPlayer(), c = NewPlayer();
    Submit(a, 500);
    Submit(b, 900);
    Submit(c, 500);
    Submit(a, 100); // below a's best: kept at 500
    const nlohmann::json board = Board(c);
    ASSERT_EQ(board["topScores"].size(), 3u);
    EXPECT_EQ(board["topScores"][0]["uid"], b.uid);
    EXPECT_EQ(board["topScores"][1]["uid"], a.uid) << "a reached 500 first";
    EXPECT_EQ(board["topScores"][1]["score"], 500);
    EXPECT_EQ(board["topScores"][2]["uid"], c.uid);
    EXPECT_EQ(board["topScores"][2]["isMe"], true);
    EXPECT_EQ(board["topScores"][0]["rank"], 1);
    EXPECT_EQ(board["myRank"], 3);
    EXPECT_EQ(board["myScore"], 500);
    EXPECT_EQ(board["totalEntries"], 3);
    EXPECT_EQ(board["myDisplayName"], "Player " + c.uid.substr(0, 6));
}

TEST_F(LeaderboardFunctionsTest, LimitsAreClampedAndTheCallersPlaceIsGivenBeyondThem)
{
    const Player me = NewPlayer();
    for (int i = 0; i < 4; ++i) {
        Submit(NewPlayer(), 1000 + i);
    }
    Submit(me, 10);
    const nlohmann::json one = Board(me, {{"limit", 0}});
    EXPECT_EQ(one["topScores"].size(), 1u);
    EXPECT_EQ(one["myRank"], 5);
    EXPECT_EQ(Board(me, {{"limit", 100000}})["topScores"].size(), 5u);
    EXPECT_EQ(Board(NewPlayer())["myRank"], 0) << "no score yet";
}

TEST_F(LeaderboardFunctionsTest, BoardsAreSeparateAndOnlyTheNamedOnesExist)
{
    const Player player = NewPlayer();
    Submit(player, 7, "levels_cleared");
    EXPECT_EQ(Board(player)["totalEntries"], 0);
    EXPECT_EQ(Call(player, "getLeaderboard", {{"type", "levels_cleared"}}).Result()["myScore"], 7);
    EXPECT_EQ(Call(player, "submitLeaderboardScore", {{"type", "weekly"}, {"score", 5}}).Error(), "INVALID_ARGUMENT");
    EXPECT_EQ(Call(player, "submitLeaderboardScore", {{"type", "lifetime"}, {"score", 0}}).Error(), "INVALID_ARGUMENT");
    EXPECT_EQ(Call(player, "submitLeaderboardScore", {{"type", "lifetime"}, {"score", INT64_MAX}}).Error(), "INVALID_ARGUMENT");
}

TEST_F(LeaderboardFunctionsTest, TheFriendsViewHoldsTheCallerAndTheAccountsAReferralLinks)
{
    const Player inviter = NewPlayer(), friendly = NewPlayer(), stranger = NewPlayer();
    ASSERT_EQ(Call(friendly, "redeemReferral", {{"referrer", "ref_" + inviter.uid}}).Result()["success"], true);
    Submit(inviter, 30);
    Submit(friendly, 20);
    Submit(stranger, 99);
    const nlohmann::json view = Board(friendly, {{"friendsOnly", true}});
    ASSERT_EQ(view["topScores"].size(), 2u);
    EXPECT_EQ(view["topScores"][0]["uid"], inviter.uid);
    EXPECT_EQ(view["myRank"], 2);
    EXPECT_EQ(view["totalEntries"], 2);
}
