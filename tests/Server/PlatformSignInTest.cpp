#include "ServerFixture.h"

namespace {

// A server started without the identity stand-in, as kelvaro-server starts without its flag.
class PlatformSignInTest : public ServerFixture {
protected:
    Server::ServerConfig Config() const override
    {
        Server::ServerConfig config = ServerFixture::Config();
        config.platformClientId = "web-client";
        return config;
    }
};

} // namespace

TEST_F(PlatformSignInTest, WithoutTheStandInNoPlatformTokenIsIssuedOrTaken)
{
    const auto issued = wire->Send("POST", "/v1/identity/token", R"({"clientId": "web-client", "email": "victim@mail.example"})");
    EXPECT_EQ(issued.status, 400);
    EXPECT_EQ(issued.Error(), "FAILED_PRECONDITION");
    EXPECT_NE(issued.body["error"]["message"].get<std::string>().find("--identity-stand-in"), std::string::npos) << issued.body.dump();

    const auto signIn = wire->Send("POST", "/v1/auth/credential", R"({"providerId": "platform", "idToken": "any.token"})");
    EXPECT_EQ(signIn.Error(), "FAILED_PRECONDITION");
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM accounts WHERE uid <> ?", ""), 0);
}
