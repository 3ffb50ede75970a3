#include "ServerFixture.h"

#include <string>

namespace {

class LedgerFunctionsTest : public ServerFixture {
protected:
    EngineTest::WireClient::Reply Earn(const Player& player, const std::string& reason, int amount, const std::string& nonce) const
    {
        return Call(player, "syncTokenEarn", {{"reason", reason}, {"amount", amount}, {"clientNonce", nonce}});
    }

    static std::string Nonce(int n)
    {
        std::string digits = std::to_string(n);
        return std::string(32 - digits.size(), '0') + digits;
    }
};

} // namespace

TEST_F(LedgerFunctionsTest, AnEarnCountsOncePerNonceAndARepeatIsADuplicateWithTheBalance)
{
    const Player player = NewPlayer();
    const auto first = Earn(player, "level_up", 200, Nonce(1));
    ASSERT_EQ(first.status, 200) << first.body.dump();
    EXPECT_EQ(first.Result(), (nlohmann::json{{"credited", 200}, {"duplicated", false}, {"newBalance", 200}}));
    const auto repeat = Earn(player, "level_up", 200, Nonce(1));
    EXPECT_EQ(repeat.Result(), (nlohmann::json{{"credited", 0}, {"duplicated", true}, {"newBalance", 200}}));

    EXPECT_EQ(Call(player, "getUserState").Result(),
        (nlohmann::json{{"tokenBalance", 200}, {"lifetimeTokensEarned", 200}, {"lifetimeTokensRedeemed", 0}}));
    const Player other = NewPlayer();
    EXPECT_FALSE(Earn(other, "level_up", 200, Nonce(1)).Result()["duplicated"]) << "nonces are per account";
}

TEST_F(LedgerFunctionsTest, DailyCapsCreditNothingUntilTheNextUtcDay)
{
    struct Case {
        const char* reason;
        int amount;
        int cap;
    };
    for (const Case& c : {Case{"daily_login", 50, 1}, Case{"rewarded_video", 50, 5}, Case{"session_5min", 25, 12},
             Case{"daily_streak", 500, 1}, Case{"mystery_box", 50, 1}, Case{"daily_quest", 100, 3}}) {
        const Player player = NewPlayer();
        for (int i = 0; i < c.cap; ++i) {
            const auto reply = Earn(player, c.reason, c.amount, Nonce(i));
            ASSERT_EQ(reply.status, 200) << reply.body.dump();
            EXPECT_EQ(reply.Result()["credited"], c.amount) << c.reason;
        }
        const auto over = Earn(player, c.reason, c.amount, Nonce(100));
        ASSERT_EQ(over.status, 200) << "an earn over the cap is answered, not refused";
        EXPECT_EQ(over.Result()["credited"], 0) << c.reason;
        EXPECT_EQ(over.Result()["newBalance"], c.amount * c.cap);
        EXPECT_TRUE(Earn(player, c.reason, c.amount, Nonce(100)).Result()["duplicated"]) << "its resend is a duplicate";
    }
    Player player = NewPlayer();
    Earn(player, "daily_login", 50, Nonce(1));
    server->AdvanceSeconds(24 * 3600);
    player.idToken = wire->Send("POST", "/v1/auth/refresh", nlohmann::json{{"refreshToken", player.refreshToken}}.dump()).body["idToken"];
    EXPECT_EQ(Earn(player, "daily_login", 50, Nonce(2)).Result()["credited"], 50);
}

TEST_F(LedgerFunctionsTest, ANonceInUpperCaseOrWithHyphensIsTheSameEarn)
{
    const Player player = NewPlayer();
    ASSERT_EQ(Earn(player, "mission", 100, "0123abcd-ef45-6789-abcd-ef0123456789").Result()["credited"], 100);
    for (const char* spelling : {"0123abcdef456789abcdef0123456789", "0123ABCDEF456789ABCDEF0123456789", "0123-ABCD-ef45-6789-abcdef0123456789"}) {
        EXPECT_TRUE(Earn(player, "mission", 100, spelling).Result()["duplicated"]) << spelling;
    }
    EXPECT_EQ(Balance(player), 100);
}

TEST_F(LedgerFunctionsTest, NoncesOf8And64DigitsAreTheShortestAndLongestTaken)
{
    const Player player = NewPlayer();
    EXPECT_EQ(Earn(player, "mission", 100, std::string(8, 'a')).Result()["credited"], 100);
    EXPECT_EQ(Earn(player, "mission", 100, std::string(64, 'b')).Result()["credited"], 100);
}

TEST_F(LedgerFunctionsTest, UnknownReasonsWrongAmountsAndBadNoncesAreInvalid)
{
    const Player player = NewPlayer();
    const struct {
        nlohmann::json data;
        const char* why;
    } cases[] = {
        {{{"reason", "jackpot"}, {"amount", 50}, {"clientNonce", Nonce(1)}}, "unknown reason"},
        {{{"reason", "daily_login"}, {"amount", 5000}, {"clientNonce", Nonce(2)}}, "amount not the server's"},
        {{{"reason", "mission"}, {"amount", 100}, {"clientNonce", "x"}}, "nonce too short"},
        {{{"reason", "mission"}, {"amount", 100}, {"clientNonce", "'); DROP TABLE earns; --0000000"}}, "nonce not hexadecimal"},
        {{{"reason", "mission"}, {"amount", 100}}, "no nonce"},
        {{{"reason", "mission"}, {"amount", 100}, {"clientNonce", "--------"}}, "hyphens alone"},
        {{{"reason", "mission"}, {"amount", 100}, {"clientNonce", "ab-cd-ef-1"}}, "under 8 digits once the hyphens go"},
        {{{"reason", "mission"}, {"amount", 100}, {"clientNonce", std::string(65, 'a')}}, "over 64 digits"},
    };
    for (const auto& c : cases) {
        const auto reply = Call(player, "syncTokenEarn", c.data);
        EXPECT_EQ(reply.status, 400) << c.why;
        EXPECT_EQ(reply.Error(), "INVALID_ARGUMENT") << c.why;
    }
    EXPECT_EQ(Balance(player), 0);
}

TEST_F(LedgerFunctionsTest, DevelopmentGrantsAnswerOnlyOnADevelopmentServer)
{
    const Player player = NewPlayer();
    EXPECT_EQ(Call(player, "devGrantTokens", {{"amount", 700}}).Result(), (nlohmann::json{{"balance", 700}}));
    EXPECT_EQ(Call(player, "devGrantTokens", {{"amount", 0}}).Error(), "INVALID_ARGUMENT");

    Server::ServerConfig live;
    EngineTest::LiveServer production(live);
    const EngineTest::WireClient client(production.BaseUrl());
    const std::string token = client.SignInAnonymously().at("idToken");
    const auto refused = client.Call(token, "devGrantTokens", {{"amount", 700}});
    EXPECT_EQ(refused.status, 403);
    EXPECT_EQ(refused.Error(), "PERMISSION_DENIED");
}
