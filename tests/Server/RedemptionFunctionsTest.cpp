#include "ServerFixture.h"

#include "Support/EmailRuleCases.h"

namespace {

constexpr std::int64_t FiveDollars = 200000;

class RedemptionFunctionsTest : public ServerFixture {
protected:
    nlohmann::json Redeem(const Player& player, std::int64_t tokens = FiveDollars, const std::string& product = "tier-5usd") const
    {
        const auto reply = Call(player, "redeemTokens", {{"tokens", tokens}, {"productId", product}});
        EXPECT_EQ(reply.status, 200) << reply.body.dump();
        return reply.Result();
    }

    static void ExpectRefused(const nlohmann::json& result, const std::string& messagePart)
    {
        EXPECT_EQ(result["success"], false) << result.dump();
        EXPECT_NE(result.value("message", std::string()).find(messagePart), std::string::npos) << result.dump();
    }
};

} // namespace

TEST_F(RedemptionFunctionsTest, TheProductsAreTheFiveTiers)
{
    const nlohmann::json products = Call(NewPlayer(), "listRedemptionProducts").Result();
    ASSERT_EQ(products.size(), 5u);
    EXPECT_EQ(products[0], (nlohmann::json{{"id", "tier-5usd"}, {"label", "$5 Gift Card"}, {"tokenCost", 200000}, {"usdValue", "5"}}));
    EXPECT_EQ(products[4]["tokenCost"], 3500000);
}

TEST_F(RedemptionFunctionsTest, EachGateRefusesWithAMessageAndTakesNothing)
{
    const Player player = NewPlayer();
    Grant(player, FiveDollars);
    ExpectRefused(Redeem(player, FiveDollars, "tier-1000usd"), "not offered");
    ExpectRefused(Redeem(player, 1), "costs 200000 tokens");
    ExpectRefused(Redeem(player), "Start the verification");

    const std::string path = "/v1/documents/users/" + player.uid;
    ASSERT_EQ(wire->Send("PUT", path, R"({"fields": {"Email": "player@mail.example"}})", player.idToken).status, 200);
    ExpectRefused(Redeem(player), "18 or older");
    wire->Send("PATCH", path, R"({"fields": {"AttestedAdult": true, "AttestedAt": {"seconds": 1, "nanos": 0}}})", player.idToken);
    ExpectRefused(Redeem(player), "Verify your phone");
    PassGates(player);
    wire->Send("PATCH", path, R"({"fields": {"Email": "player@nowhere"}})", player.idToken);
    ExpectRefused(Redeem(player), "valid e-mail");
    EXPECT_EQ(Balance(player), FiveDollars);
}

// With no tokens, an address that passes the gate gets as far as the balance.
TEST_F(RedemptionFunctionsTest, TheAddressGateTakesWhatTheGamesEmailStepTakes)
{
    const Player player = NewPlayer();
    PassGates(player);
    const std::string path = "/v1/documents/users/" + player.uid;
    for (const EngineTest::EmailRuleCase& rule : EngineTest::EmailRuleCases()) {
        SCOPED_TRACE(rule.address);
        const nlohmann::json email{{"fields", {{"Email", rule.address}}}};
        ASSERT_EQ(wire->Send("PATCH", path, email.dump(), player.idToken).status, 200) << rule.address;
        ExpectRefused(Redeem(player), rule.accepted ? "more tokens" : "valid e-mail");
    }
}

TEST_F(RedemptionFunctionsTest, ARedemptionDebitsOnceRecordsTheOrderAndStartsTheCooldown)
{
    const Player player = NewPlayer();
    Grant(player, FiveDollars * 2 + 10);
    PassGates(player);
    const nlohmann::json done = Redeem(player);
    EXPECT_EQ(done["success"], true);
    EXPECT_EQ(done["newBalance"], FiveDollars + 10);
    EXPECT_EQ(done["deliveryEmail"], "player@mail.example");
    EXPECT_EQ(done["orderId"].get<std::string>().rfind("ord_", 0), 0u);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM orders WHERE uid = ?", player.uid), 1);
    EXPECT_EQ(Call(player, "getUserState").Result()["lifetimeTokensRedeemed"], FiveDollars);

    ExpectRefused(Redeem(player), "redeem again in 10 minutes");
    server->AdvanceSeconds(600);
    EXPECT_EQ(Redeem(player)["success"], true);
    server->AdvanceSeconds(600);
    ExpectRefused(Redeem(player), "You need 199990 more tokens");
    // A refusal for want of tokens starts no cooldown.
    Grant(player, FiveDollars);
    EXPECT_EQ(Redeem(player)["success"], true);
    EXPECT_EQ(Balance(player), 10);
}
