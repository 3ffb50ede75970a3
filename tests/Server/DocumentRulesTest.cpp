#include "ServerFixture.h"

namespace {

class DocumentRulesTest : public ServerFixture {
protected:
    void SetUp() override
    {
        ServerFixture::SetUp();
        player = NewPlayer();
        path = "/v1/documents/users/" + player.uid;
    }

    EngineTest::WireClient::Reply Write(const char* method, const nlohmann::json& fields) const
    {
        return wire->Send(method, path, nlohmann::json{{"fields", fields}}.dump(), player.idToken);
    }

    nlohmann::json Stored() const { return wire->Send("GET", path, "", player.idToken).body["fields"]; }

    Player player;
    std::string path;
};

} // namespace

TEST_F(DocumentRulesTest, TheLedgerFieldsAreTheServersAndShowItsBalance)
{
    ASSERT_EQ(Write("PUT", {{"Email", ""}, {"TokenBalance", 0}, {"LifetimeTokensEarned", 0}, {"PhoneVerified", false}}).status, 200);
    Grant(player, 1200);
    EXPECT_EQ(Stored()["TokenBalance"], 1200);
    EXPECT_EQ(Stored()["LifetimeTokensEarned"], 1200);
}

TEST_F(DocumentRulesTest, ForbiddenWritesAreRefusedAndStoreNothing)
{
    ASSERT_EQ(Write("PUT", {{"Email", "first@mail.example"}}).status, 200);
    const nlohmann::json before = Stored();
    const struct {
        const char* method;
        nlohmann::json fields;
        const char* why;
    } cases[] = {
        {"PATCH", {{"TokenBalance", 999999}}, "balance"},
        {"PATCH", {{"Email", "x@mail.example"}, {"LifetimeTokensRedeemed", 0}}, "a counter beside an allowed field"},
        {"PUT", {{"Email", ""}, {"TokenBalance", 5}}, "a new document with a balance"},
        {"PUT", {{"AttestedAdult", true}}, "a new document with the gate passed"},
        {"PATCH", {{"PhoneNumber", "+15555550100"}, {"PhoneVerified", true}}, "a phone the server never verified"},
        {"PATCH", {{"PhoneNumber", "+15555550100"}}, "a number alone"},
        {"PATCH", {{"CreatedAt", {{"seconds", 1}, {"nanos", 0}}}}, "the creation time"},
        {"PATCH", {{"AttestedAt", {{"seconds", 1}, {"nanos", 0}}}}, "the time without the attestation"},
        {"PUT", {{"Email", ""}, {"CreatedAt", {{"seconds", 1}, {"nanos", 0}}}}, "a creation time after creation"},
        {"PUT", {{"Email", ""}, {"DisplayName", "Someone Else"}}, "a name after creation"},
    };
    for (const auto& c : cases) {
        const auto reply = Write(c.method, c.fields);
        EXPECT_EQ(reply.status, 403) << c.why << " " << reply.body.dump();
        EXPECT_EQ(reply.Error(), "PERMISSION_DENIED") << c.why;
    }
    EXPECT_EQ(Stored(), before);
}

TEST_F(DocumentRulesTest, AReplaceKeepsTheNameAndCreationTimeTheDocumentWasMadeWith)
{
    const nlohmann::json created{{"seconds", 1'750'000'000}, {"nanos", 0}};
    ASSERT_EQ(Write("PUT", {{"Email", ""}, {"DisplayName", "Ada"}, {"CreatedAt", created}}).status, 200);
    ASSERT_EQ(Write("PUT", {{"Email", "ada@mail.example"}}).status, 200);
    EXPECT_EQ(Write("PUT", {{"Email", ""}, {"DisplayName", "Ada"}, {"CreatedAt", created}}).status, 200) << "repeated unchanged";
    const nlohmann::json fields = Stored();
    EXPECT_EQ(fields["DisplayName"], "Ada");
    EXPECT_EQ(fields["CreatedAt"], created);
    EXPECT_EQ(fields["Email"], "");
}

TEST_F(DocumentRulesTest, AVerifiedPhoneCanBeRecordedAndGatesResetToFalse)
{
    ASSERT_EQ(Write("PUT", {{"Email", ""}}).status, 200);
    MarkPhoneVerified(player, "+15555550100");
    EXPECT_EQ(Write("PATCH", {{"PhoneNumber", "+15555550100"}, {"PhoneVerified", true}}).status, 200);
    EXPECT_EQ(Write("PATCH", {{"AttestedAdult", true}, {"AttestedAt", {{"seconds", 5}, {"nanos", 7}}}}).status, 200);
    EXPECT_EQ(Write("PATCH", {{"AttestedAdult", false}, {"PhoneVerified", false}, {"Email", ""}}).status, 200);
    const nlohmann::json fields = Stored();
    EXPECT_EQ(fields["PhoneVerified"], false);
    EXPECT_EQ(fields["AttestedAdult"], false);
    EXPECT_EQ(fields["PhoneNumber"], "+15555550100");
}

TEST_F(DocumentRulesTest, APlayerReachesOnlyTheirOwnDocumentInTheOneCollection)
{
    ASSERT_EQ(Write("PUT", {{"Email", "mine@mail.example"}}).status, 200);
    const Player other = NewPlayer();
    EXPECT_EQ(wire->Send("GET", path, "", other.idToken).Error(), "PERMISSION_DENIED");
    EXPECT_EQ(wire->Send("PATCH", path, R"({"fields": {"Email": "theirs@mail.example"}})", other.idToken).Error(), "PERMISSION_DENIED");
    EXPECT_EQ(wire->Send("GET", path, "").Error(), "UNAUTHENTICATED");
    EXPECT_EQ(wire->Send("GET", "/v1/documents/orders/" + player.uid, "", player.idToken).Error(), "NOT_FOUND");
    EXPECT_EQ(wire->Send("GET", "/v1/documents/users/" + other.uid, "", other.idToken).Error(), "NOT_FOUND") << "not created yet";
    EXPECT_EQ(Stored()["Email"], "mine@mail.example");
}
