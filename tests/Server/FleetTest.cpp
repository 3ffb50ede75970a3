// Two kelvaro-server processes on one PostgreSQL database, as a fleet runs behind a load balancer,
// and one player whose calls reach both at once: every rule of the ledger must hold across them.
#include "PostgresFixture.h"
#include "Support/AllAtOnce.h"
#include "Support/ServerProcess.h"
#include "Support/TempDirectory.h"
#include "Support/WireClient.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t FiveDollars = 200000;

class FleetTest : public PostgresFixture {
protected:
    void SetUp() override
    {
        PostgresFixture::SetUp();
        if (IsSkipped()) {
            return;
        }
        // One signing key for the fleet, as every process of a real one must share.
        const std::vector<std::string> options = {"--db", url, "--secret-file", (folder.Path() / "kelvaro-server.key").string(), "--dev", "--quiet"};
        for (std::optional<EngineTest::ServerProcess>& server : servers) {
            server.emplace(KELVARO_SERVER_BINARY, options);
            wires.emplace_back(server->Url());
        }
        const nlohmann::json session = wires.front().SignInAnonymously();
        uid = session.at("uid");
        token = session.at("idToken");
    }

    // The n-th call goes to one process, the next to the other.
    EngineTest::WireClient::Reply Call(int n, const std::string& name, const nlohmann::json& data = nlohmann::json::object()) const
    {
        return wires[static_cast<std::size_t>(n) % wires.size()].Call(token, name, data);
    }

    std::int64_t Balance(int n) const { return Call(n, "getUserState").Result().at("tokenBalance").get<std::int64_t>(); }

    // Every redemption gate passed: the phone as the auth store holds it once verified, the rest
    // in the player's document, written through both processes.
    void PassGates()
    {
        const std::string number = "+15555550123";
        database->Run("UPDATE accounts SET verified_phone = $1 WHERE uid = $2", {number, uid});
        const std::string path = "/v1/documents/users/" + uid;
        ASSERT_EQ(wires[0].Send("PUT", path, R"({"fields": {"Email": "", "PhoneVerified": false, "AttestedAdult": false}})", token).status, 200);
        const nlohmann::json gates{{"fields",
            {{"Email", "player@mail.example"}, {"AttestedAdult", true}, {"AttestedAt", {{"seconds", 1'750'000'000}, {"nanos", 0}}},
                {"PhoneNumber", number}, {"PhoneVerified", true}}}};
        const EngineTest::WireClient::Reply reply = wires[1].Send("PATCH", path, gates.dump(), token);
        ASSERT_EQ(reply.status, 200) << reply.body.dump();
    }

    EngineTest::TempDirectory folder;
    std::array<std::optional<EngineTest::ServerProcess>, 2> servers;
    std::vector<EngineTest::WireClient> wires;
    std::string uid;
    std::string token;
};

} // namespace

TEST_F(FleetTest, OneEarnSentManyTimesThroughBothIsCreditedOnce)
{
    const nlohmann::json earn{{"reason", "level_up"}, {"amount", 200}, {"clientNonce", "abcdefabcdefabcdefabcdefabcdef01"}};
    const auto replies = EngineTest::AllAtOnce(100, [&](int n) { return Call(n, "syncTokenEarn", earn); });
    const int credited = EngineTest::CountResults(replies, [](const nlohmann::json& result) {
        EXPECT_EQ(result["newBalance"], 200);
        return !result["duplicated"].get<bool>();
    });
    EXPECT_EQ(credited, 1);
    EXPECT_EQ(Balance(0), 200);
    EXPECT_EQ(Balance(1), 200);
}

TEST_F(FleetTest, TheDailyCapHoldsAcrossBoth)
{
    constexpr int Cap = 5;
    const auto replies = EngineTest::AllAtOnce(40, [&](int n) {
        const std::string nonce = "00000000000000000000000000000" + std::to_string(100 + n);
        return Call(n, "syncTokenEarn", {{"reason", "rewarded_video"}, {"amount", 50}, {"clientNonce", nonce}});
    });
    EXPECT_EQ(EngineTest::CountResults(replies, [](const nlohmann::json& result) { return result["credited"] == 50; }), Cap);
    EXPECT_EQ(Balance(1), Cap * 50);
}

// The cooldown lets one through; the balance would cover one and a half.
TEST_F(FleetTest, ConcurrentRedemptionsThroughBothPayOnceAndNeverOverdraw)
{
    constexpr std::int64_t Start = FiveDollars + FiveDollars / 2;
    ASSERT_EQ(Call(0, "devGrantTokens", {{"amount", Start}}).status, 200);
    PassGates();
    const auto replies = EngineTest::AllAtOnce(20, [&](int n) { return Call(n, "redeemTokens", {{"tokens", FiveDollars}, {"productId", "tier-5usd"}}); });
    const int succeeded = EngineTest::CountResults(replies, [](const nlohmann::json& result) {
        EXPECT_GE(result["newBalance"].get<std::int64_t>(), 0);
        return result["success"].get<bool>();
    });
    EXPECT_EQ(succeeded, 1);
    EXPECT_EQ(Balance(0), Start - FiveDollars);
    EXPECT_EQ(Call(1, "getUserState").Result()["lifetimeTokensRedeemed"], FiveDollars);
    EXPECT_EQ(database->Run("SELECT COUNT(*) FROM orders WHERE uid = $1", {uid}).ScalarInt(), 1);
}

TEST_F(FleetTest, TheLeaderboardKeepsTheHighestOfConcurrentSubmits)
{
    constexpr int Submits = 40;
    const auto replies = EngineTest::AllAtOnce(Submits, [&](int n) { return Call(n, "submitLeaderboardScore", {{"type", "all_time"}, {"score", 1000 + n}}); });
    EXPECT_EQ(EngineTest::CountResults(replies, [](const nlohmann::json&) { return true; }), Submits);
    for (int n = 0; n < 2; ++n) {
        EXPECT_EQ(Call(n, "getLeaderboard", {{"type", "all_time"}}).Result()["myScore"], 1000 + Submits - 1);
    }
}
