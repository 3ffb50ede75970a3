#include "ServerFixture.h"
#include "Support/AllAtOnce.h"

namespace {

class ConcurrencyTest : public ServerFixture {
protected:
    Server::ServerConfig Config() const override
    {
        Server::ServerConfig config = ServerFixture::Config();
        config.redemptionCooldownSeconds = 0;
        config.workerThreads = 32;
        return config;
    }
};

} // namespace

TEST_F(ConcurrencyTest, AHundredConcurrentRepeatsOfOneEarnCreditItOnce)
{
    const Player player = NewPlayer();
    const nlohmann::json earn{{"reason", "level_up"}, {"amount", 200}, {"clientNonce", "abcdefabcdefabcdefabcdefabcdef01"}};
    const auto replies = EngineTest::AllAtOnce(100, [&](int) { return Call(player, "syncTokenEarn", earn); });
    const int credited = EngineTest::CountResults(replies, [](const nlohmann::json& result) {
        EXPECT_EQ(result["newBalance"], 200);
        return !result["duplicated"].get<bool>();
    });
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(Balance(player), 200);
}

TEST_F(ConcurrencyTest, FiftyConcurrentRedemptionsNeverOverdrawAndTheDebitsAddUp)
{
    const Player player = NewPlayer();
    constexpr std::int64_t Cost = 200000;
    constexpr std::int64_t Start = Cost * 7 + 1234;
    Grant(player, Start);
    PassGates(player);
    const auto replies = EngineTest::AllAtOnce(50, [&](int) { return Call(player, "redeemTokens", {{"tokens", Cost}, {"productId", "tier-5usd"}}); });
    const int succeeded = EngineTest::CountResults(replies, [](const nlohmann::json& result) {
        EXPECT_GE(result["newBalance"].get<std::int64_t>(), 0);
        return result["success"].get<bool>();
    });
    EXPECT_EQ(succeeded, 7);
    EXPECT_EQ(Balance(player), Start - succeeded * Cost);
    EXPECT_EQ(Call(player, "getUserState").Result()["lifetimeTokensRedeemed"], succeeded * Cost);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM orders WHERE uid = ?", player.uid), succeeded);
}
