#include "ServerFixture.h"
#include "Support/AllAtOnce.h"

#include "Server/PhoneVerifications.h"
#include "Server/Referrals.h"
#include "Server/SmsOutbox.h"

#include <vector>

namespace {

class ConcurrencyTest : public ServerFixture {
protected:
    Server::ServerConfig Config() const override
    {
        Server::ServerConfig config = ServerFixture::Config();
        config.redemptionCooldownSeconds = 0;
        config.workerThreads = 32;
        config.accountsPerCallerPerHour = 1000;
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

TEST_F(ConcurrencyTest, CodesAskedForAtOnceStopAtTheNumbersFiveAnHourAndEachIsTextedOnce)
{
    const std::string number = "+15555550100";
    const auto replies = EngineTest::AllAtOnce(20, [&](int) { return wire->Send("POST", "/v1/auth/phone/send", nlohmann::json{{"phoneNumber", number}}.dump()); });
    int sent = 0;
    for (const auto& reply : replies) {
        ASSERT_TRUE(reply.status == 200 || reply.status == 429) << reply.body.dump();
        sent += reply.status == 200 ? 1 : 0;
    }
    EXPECT_EQ(sent, 5);
    EXPECT_EQ(Server::SmsOutbox::Read(server->SmsOutboxFile()).size(), 5u);
}

TEST_F(ConcurrencyTest, WrongCodesGuessedAtOnceAreJudgedInTurnAndStopAtTheTries)
{
    const std::string number = "+15555550100";
    const std::string id = wire->Send("POST", "/v1/auth/phone/send", nlohmann::json{{"phoneNumber", number}}.dump()).body.at("verificationId");
    const std::string wrong = server->LatestSmsCode(number) == "000000" ? "111111" : "000000";
    const auto replies = EngineTest::AllAtOnce(20, [&](int) {
        return wire->Send("POST", "/v1/auth/credential", nlohmann::json{{"providerId", "phone"}, {"verificationId", id}, {"smsCode", wrong}}.dump());
    });
    int judged = 0;
    for (const auto& reply : replies) {
        ASSERT_EQ(reply.Error(), "INVALID_ARGUMENT") << reply.body.dump();
        judged += reply.body.dump().find("the SMS code is wrong") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(judged, Server::PhoneVerifications::MaxFailedAttempts) << "the rest find the verification ended";
}

TEST_F(ConcurrencyTest, ReferralsPaidAtOnceStopAtTheInvitersTenADay)
{
    const Player inviter = NewPlayer();
    std::vector<Player> invitees;
    for (int i = 0; i < 14; ++i) {
        invitees.push_back(NewPlayer());
        ASSERT_EQ(Call(invitees.back(), "redeemReferral", {{"referrer", "ref_" + inviter.uid}}).Result()["success"], true);
    }
    const auto replies = EngineTest::AllAtOnce(14, [&](int i) {
        return Call(invitees[static_cast<std::size_t>(i)], "syncTokenEarn", {{"reason", "mission"}, {"amount", 100}, {"clientNonce", "abcdefabcdefabcdef" + std::to_string(100 + i)}});
    });
    for (const auto& reply : replies) {
        ASSERT_EQ(reply.status, 200) << reply.body.dump();
        EXPECT_EQ(reply.Result()["newBalance"], 100 + Server::Referrals::InviteeBonus);
    }
    EXPECT_EQ(Balance(inviter), Server::Referrals::MaxPaidPerInviterDay * Server::Referrals::InviterBonus);
}

TEST_F(ConcurrencyTest, DocumentUpdatesAtOnceKeepEachOthersFields)
{
    const Player player = NewPlayer();
    const std::string path = "/v1/documents/users/" + player.uid;
    ASSERT_EQ(wire->Send("PUT", path, R"({"fields": {"Email": "", "AttestedAdult": false}})", player.idToken).status, 200);
    for (int round = 0; round < 20; ++round) {
        const std::string email = "round" + std::to_string(round) + "@mail.example";
        const bool adult = round % 2 == 0;
        const auto replies = EngineTest::AllAtOnce(2, [&](int i) {
            const nlohmann::json change = i == 0 ? nlohmann::json{{"Email", email}} : nlohmann::json{{"AttestedAdult", adult}};
            return wire->Send("PATCH", path, nlohmann::json{{"fields", change}}.dump(), player.idToken);
        });
        for (const auto& reply : replies) {
            ASSERT_EQ(reply.status, 200) << reply.body.dump();
        }
        const nlohmann::json fields = wire->Send("GET", path, "", player.idToken).body.at("fields");
        ASSERT_EQ(fields.at("Email"), email) << "round " << round;
        ASSERT_EQ(fields.at("AttestedAdult"), adult) << "round " << round;
    }
}

TEST_F(ConcurrencyTest, AReferralMadeAsItsInviterIsDeletedNamesNoMissingAccount)
{
    for (int round = 0; round < 20; ++round) {
        const Player inviter = NewPlayer(), invitee = NewPlayer();
        const auto replies = EngineTest::AllAtOnce(2, [&](int i) {
            return i == 0 ? Call(invitee, "redeemReferral", {{"referrer", "ref_" + inviter.uid}}) : Call(inviter, "deleteUser");
        });
        for (const auto& reply : replies) {
            ASSERT_EQ(reply.status, 200) << reply.body.dump();
        }
        ASSERT_EQ(CountRows("SELECT COUNT(*) FROM referrals WHERE referrer = ?", inviter.uid), 0) << "round " << round;
    }
}
