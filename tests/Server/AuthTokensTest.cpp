/*
 * Exercises the life of the server's tokens: forged, expired, refreshed, left idle and signed out,
 * and how secrets are kept on disk. Time passes by moving the test server's clock, so hours and
 * months cost no waiting. An id token lasts an hour, and a refresh token gives new ones for the
 * same session.
 */
#include "ServerFixture.h"

#include "Server/Crypto.h"
#include "Server/TokenSigner.h"

namespace {

using AuthTokensTest = ServerFixture;

} // namespace

TEST_F(AuthTokensTest, CallsWithoutAValidTokenAreRefusedAndChangeNothing)
{
    const Player player = NewPlayer();
    const Server::TokenSigner otherSecret(Server::Crypto::RandomBytes(32));
    std::string tampered = player.idToken;
    // Puts in 'A', or 'B' where an 'A' already stands, so the token is sure to differ from the
    // real one.
    tampered[tampered.size() - 3] = tampered[tampered.size() - 3] == 'A' ? 'B' : 'A';
    // Names a real account and expires an hour after the server's start time, converted from
    // milliseconds to seconds, so the wrong secret is what gets it refused.
    const std::string forged = otherSecret.Issue({player.uid, "whatever", EngineTest::LiveServer::StartMilliseconds / 1000 + 3600});

    const struct {
        std::string token;
        const char* why;
    } cases[] = {{"", "no token"}, {"garbage", "not a token"}, {tampered, "signature changed"}, {forged, "signed elsewhere"}};
    for (const auto& c : cases) {
        const auto reply = wire->Call(c.token, "devGrantTokens", {{"amount", 5}});
        EXPECT_EQ(reply.status, 401) << c.why;
        EXPECT_EQ(reply.Error(), "UNAUTHENTICATED") << c.why;
    }
    // The refused calls each asked for 5 tokens; a balance of 0 shows that none was carried out.
    EXPECT_EQ(Balance(player), 0);
}

TEST_F(AuthTokensTest, AnExpiredIdTokenIsRefusedAndTheRefreshTokenGivesANewOne)
{
    const Player player = NewPlayer();
    // One second past the 3600 for which an id token is valid.
    server->AdvanceSeconds(3601);
    EXPECT_EQ(Call(player, "getUserState").Error(), "UNAUTHENTICATED");
    const auto refreshed = wire->Send("POST", "/v1/auth/refresh", nlohmann::json{{"refreshToken", player.refreshToken}}.dump());
    ASSERT_EQ(refreshed.status, 200);
    EXPECT_EQ(refreshed.body["uid"], player.uid);
    EXPECT_EQ(refreshed.body["expiresIn"], 3600);
    EXPECT_EQ(wire->Call(refreshed.body["idToken"], "getUserState", nlohmann::json::object()).status, 200);
}

TEST_F(AuthTokensTest, ARefreshTokenLeftUnusedFor90DaysExpiresWhileOneInUseLivesOn)
{
    const Player idle = NewPlayer(), active = NewPlayer();
    const auto refresh = [&](const Player& player) {
        return wire->Send("POST", "/v1/auth/refresh", nlohmann::json{{"refreshToken", player.refreshToken}}.dump());
    };
    for (int month = 0; month < 4; ++month) {
        // Four steps of 30 days make 120. The active token is never unused for longer than 30
        // days, while the idle one passes 90. The same refresh token works each time, so
        // refreshing does not use it up.
        server->AdvanceSeconds(30LL * 86'400);
        EXPECT_EQ(refresh(active).status, 200) << "month " << month;
    }
    EXPECT_EQ(refresh(idle).Error(), "UNAUTHENTICATED");
}

TEST_F(AuthTokensTest, SigningOutRevokesTheSessionsTokensOnly)
{
    const Player player = NewPlayer();
    // Fetched before the sign-out, to show that every id token of the session ends and not just
    // the one sent with the request.
    const nlohmann::json second = wire->Send("POST", "/v1/auth/refresh", nlohmann::json{{"refreshToken", player.refreshToken}}.dump()).body;
    ASSERT_EQ(wire->Send("POST", "/v1/auth/signout", "{}", player.idToken).status, 200);
    EXPECT_EQ(Call(player, "getUserState").Error(), "UNAUTHENTICATED");
    EXPECT_EQ(wire->Call(second["idToken"], "getUserState", nlohmann::json::object()).Error(), "UNAUTHENTICATED") << "same session";
    EXPECT_EQ(wire->Send("POST", "/v1/auth/refresh", nlohmann::json{{"refreshToken", player.refreshToken}}.dump()).Error(), "UNAUTHENTICATED");
    // An account signed in afterwards is not affected.
    const Player other = NewPlayer();
    EXPECT_EQ(Call(other, "getUserState").status, 200);
}

TEST_F(AuthTokensTest, TheStoreKeepsOnlyHashesOfRefreshTokensAndTheSecretIsPrivate)
{
    const Player player = NewPlayer();
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM sessions WHERE refresh_hash = ?", player.refreshToken), 0);
    // Finding the hash in the same column shows that the zero above means the plain token is
    // absent, not that the query missed the session.
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM sessions WHERE refresh_hash = ?", Server::Crypto::Sha256Hex(player.refreshToken)), 1);
    const auto mode = std::filesystem::status(server->Folder() / "kelvaro-server.key").permissions();
    // Compares all permission bits, so any access for the group or others fails as well.
    EXPECT_EQ(mode, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(AuthTokensTest, TheSmsOutboxWithItsLiveCodesIsPrivateEvenWhenLeftOpen)
{
    ASSERT_EQ(wire->Send("POST", "/v1/auth/phone/send", R"({"phoneNumber": "+15555550100"})").status, 200);
    const auto privateMode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write;
    EXPECT_EQ(std::filesystem::status(server->SmsOutboxFile()).permissions(), privateMode);
    // Adds read access for others and keeps the owner's. The next message must close the file
    // again, so the mode cannot be set at creation alone.
    std::filesystem::permissions(server->SmsOutboxFile(), std::filesystem::perms::group_read | std::filesystem::perms::others_read,
        std::filesystem::perm_options::add);
    ASSERT_EQ(wire->Send("POST", "/v1/auth/phone/send", R"({"phoneNumber": "+15555550100"})").status, 200);
    EXPECT_EQ(std::filesystem::status(server->SmsOutboxFile()).permissions(), privateMode);
}
