#include "ServerFixture.h"

#include "Server/Endpoints.h"

namespace {

using MalformedInputTest = ServerFixture;

} // namespace

TEST_F(MalformedInputTest, BadBodiesGetClearErrorsAndStoreNothing)
{
    const Player player = NewPlayer();
    const std::string earn = "/v1/functions/us-central1/syncTokenEarn";
    const std::string document = "/v1/documents/users/" + player.uid;
    const struct {
        const char* method;
        std::string path;
        std::string body;
        int status;
        const char* messagePart;
    } cases[] = {
        {"POST", earn, R"({"data": {"reason": "mission", "amount": 1)", 400, "not valid JSON"},
        {"POST", earn, R"([1, 2, 3])", 400, "must be a JSON object"},
        {"POST", earn, R"({"data": "mission"})", 400, "data must be an object"},
        {"POST", earn, R"({"data": {"reason": "mission", "amount": "100", "clientNonce": "00000000000000000000000000000001"}})", 400,
            "\"amount\" must be an integer"},
        {"POST", earn, R"({"data": {"reason": "mission", "amount": 100.5, "clientNonce": "00000000000000000000000000000001"}})", 400,
            "\"amount\" must be an integer"},
        {"POST", earn, R"({"data": {"reason": 7, "amount": 100, "clientNonce": "00000000000000000000000000000001"}})", 400,
            "\"reason\" must be a string"},
        {"POST", earn, R"({"data": {"reason": "mission", "amount": 99999999999999999999, "clientNonce": "00000000000000000000000000000001"}})",
            400, "amount"},
        {"PUT", document, R"({"fields": {"Email": 5}})", 400, "wrong type"},
        {"PUT", document, R"({"fields": {"Nickname": "x"}})", 400, "not a field"},
        {"PUT", document, R"({"fields": {"AttestedAt": {"seconds": 1, "nanos": 2000000000}}})", 400, "wrong type"},
        {"PUT", document, R"({"fields": "all"})", 400, "must be an object"},
        {"PUT", document, "{\"fields\": {\"Email\": \"" + std::string(70 * 1024, 'a') + "\"}}", 413, "larger than 64 KiB"},
    };
    for (const auto& c : cases) {
        const auto reply = wire->Send(c.method, c.path, c.body, player.idToken);
        EXPECT_EQ(reply.status, c.status) << c.body.substr(0, 80);
        ASSERT_TRUE(reply.body.is_object() && reply.body.contains("error")) << reply.body.dump();
        EXPECT_EQ(reply.Error(), "INVALID_ARGUMENT");
        EXPECT_NE(reply.body["error"]["message"].get<std::string>().find(c.messagePart), std::string::npos) << reply.body.dump();
    }
    EXPECT_EQ(Balance(player), 0);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM earns WHERE uid = ?", player.uid), 0);
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM user_documents WHERE uid = ?", player.uid), 0);
}

TEST_F(MalformedInputTest, UnknownEndpointsAndFunctionsAreNotFound)
{
    const Player player = NewPlayer();
    EXPECT_EQ(wire->Send("GET", "/v1/nothing", "").Error(), "NOT_FOUND");
    EXPECT_EQ(Call(player, "mintTokens").Error(), "NOT_FOUND");
    EXPECT_EQ(wire->Send("POST", "/v1/functions/eu-west1/getUserState", R"({"data": {}})", player.idToken).Error(), "NOT_FOUND");
    EXPECT_EQ(wire->Send("GET", "/v1/health", "").body, (nlohmann::json{{"ok", true}, {"store", "ok"}}));
}

TEST_F(MalformedInputTest, BodiesNestedDeeperThanThirtyTwoLevelsAreRefusedBeforeTheyAreBuilt)
{
    const Player player = NewPlayer();
    const std::string earn = "/v1/functions/us-central1/syncTokenEarn";
    const std::string document = "/v1/documents/users/" + player.uid;
    const auto arrays = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
    const std::string deep = arrays(30000);
    ASSERT_LT(deep.size() + 64, Server::Endpoints::MaxBodyBytes);
    const struct {
        const char* method;
        std::string path;
        std::string body;
    } cases[] = {
        {"POST", earn, "{\"data\": " + deep + "}"},
        {"POST", earn, deep},
        {"PUT", document, "{\"fields\": {\"Email\": " + deep + "}}"},
        {"PATCH", document, "{\"fields\": " + deep + "}"},
        {"POST", "/v1/auth/credential", "{\"credential\": " + deep + "}"},
        {"POST", earn, "{\"data\": {\"reason\": " + arrays(31) + "}}"},
    };
    for (const auto& c : cases) {
        const auto reply = wire->Send(c.method, c.path, c.body, player.idToken);
        EXPECT_EQ(reply.status, 400) << c.method << " " << c.path;
        EXPECT_EQ(reply.Error(), "INVALID_ARGUMENT");
        EXPECT_EQ(reply.body["error"].value("message", ""), "the body nests deeper than 32 levels");
    }
    const auto atTheLimit = wire->Send("POST", earn, "{\"data\": {\"reason\": " + arrays(30) + "}}", player.idToken);
    EXPECT_NE(atTheLimit.body["error"].value("message", "").find("\"reason\" must be a string"), std::string::npos) << atTheLimit.body.dump();
    EXPECT_EQ(wire->Send("GET", "/v1/health", "").body, (nlohmann::json{{"ok", true}, {"store", "ok"}}));
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM user_documents WHERE uid = ?", player.uid), 0);
}

// An id the server made is letters and digits; one given with a NUL or bytes that are not UTF-8
// names nothing on either store, and is answered as any unknown id is, not as a server fault.
TEST_F(MalformedInputTest, IdsHoldingBytesNoIdHasAreAnsweredAsUnknown)
{
    const Player player = NewPlayer();
    for (const char* referrer : {"ref_%00abc", "ref_abc%00", "ref_%ff%feabc"}) {
        const auto reply = Call(player, "redeemReferral", {{"referrer", referrer}});
        ASSERT_EQ(reply.status, 200) << referrer << ": " << reply.body.dump();
        EXPECT_EQ(reply.Result(), (nlohmann::json{{"success", false}, {"reason", "unknown inviter"}})) << referrer;
    }
    for (const std::string& verificationId : {std::string("abc\0def", 7), std::string("\0", 1)}) {
        const std::string body = nlohmann::json{{"providerId", "phone"}, {"verificationId", verificationId}, {"smsCode", "123456"}}.dump();
        const auto reply = wire->Send("POST", "/v1/auth/credential", body);
        EXPECT_EQ(reply.status, 400) << reply.body.dump();
        EXPECT_EQ(reply.Error(), "INVALID_ARGUMENT");
    }
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM referrals WHERE invitee = ?", player.uid), 0);
}
