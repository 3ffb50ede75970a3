#include "RawHttpConnection.h"
#include "ServerFixture.h"

#include <nlohmann/json.hpp>

namespace {

using HttpFramingTest = ServerFixture;

const std::string Health = "GET /v1/health HTTP/1.1\r\nHost: k\r\n\r\n";

std::string Post(const std::string& headers, const std::string& body)
{
    return "POST /v1/auth/refresh HTTP/1.1\r\nHost: k\r\n" + headers + "\r\n" + body;
}

std::string ManyHeaders(int count)
{
    std::string headers;
    for (int i = 0; i < count; ++i) {
        headers += "X-" + std::to_string(i) + ": 1\r\n";
    }
    return headers;
}

} // namespace

// Each of these could be framed two ways by two readers, or is larger than a request may be: the
// server answers with the protocol's error shape and closes, and reads nothing after it as a request.
TEST_F(HttpFramingTest, AmbiguousOrOversizedHeadsAreRefusedAndTheConnectionClosed)
{
    const std::string body = R"({"refreshToken": "x"})";
    const std::string length = "Content-Length: " + std::to_string(body.size()) + "\r\n";
    const struct {
        const char* what;
        std::string request;
        int status;
    } cases[] = {
        {"Transfer-Encoding with Content-Length", Post(length + "Transfer-Encoding: chunked\r\n", "0\r\n\r\n"), 400},
        {"duplicate Content-Length", Post(length + length, body), 400},
        {"hexadecimal Content-Length", Post("Content-Length: 0x2\r\n", "{}"), 400},
        {"signed Content-Length", Post("Content-Length: +2\r\n", "{}"), 400},
        {"listed Content-Length", Post("Content-Length: 2, 2\r\n", "{}"), 400},
        {"negative Content-Length", Post("Content-Length: -1\r\n", "{}"), 400},
        {"unknown Transfer-Encoding", Post("Transfer-Encoding: identity\r\n", body), 400},
        {"chunked then another coding", Post("Transfer-Encoding: chunked, gzip\r\n", "0\r\n\r\n"), 400},
        {"space before the colon", Post("Content-Length : 2\r\n", "{}"), 400},
        {"folded header", Post(length + "X-Note: a\r\n b\r\n", body), 400},
        {"NUL in a header", Post(length + std::string("X-Note: a\0b\r\n", 13), body), 400},
        {"bare line feed in a header", Post(length + "X-Note: a\nContent-Length: 0\r\n", body), 400},
        {"not HTTP", "HELLO\r\n\r\n", 400},
        {"compressed body", Post(length + "Content-Encoding: gzip\r\n", body), 415},
        {"101 headers", Post(ManyHeaders(101), ""), 431},
        {"17 KiB of headers", Post("X-Note: " + std::string(17 * 1024, 'a') + "\r\n", ""), 431},
        {"a head that never ends within 16 KiB", "GET /v1/health HTTP/1.1\r\nX-Note: " + std::string(20 * 1024, 'a'), 431},
        {"body over 64 KiB", Post("Content-Length: 70000\r\n", std::string(70000, ' ')), 413},
    };
    for (const auto& c : cases) {
        RawHttpConnection connection(server->Game().Port());
        connection.Send(c.request + Health);
        const auto response = connection.ReadResponse();
        ASSERT_TRUE(response) << c.what;
        EXPECT_EQ(response->status, c.status) << c.what;
        const nlohmann::json error = nlohmann::json::parse(response->body, nullptr, false);
        EXPECT_EQ(error["error"].value("status", ""), "INVALID_ARGUMENT") << c.what << ": " << response->body;
        EXPECT_TRUE(connection.ClosedByServer()) << c.what;
    }
}

TEST_F(HttpFramingTest, WellFramedBodiesAreReadWhole)
{
    const std::string body = R"({"refreshToken": "nope"})";
    const struct {
        const char* what;
        std::string request;
    } cases[] = {
        {"Content-Length", Post("Content-Length: " + std::to_string(body.size()) + "\r\n", body)},
        {"chunked", Post("Transfer-Encoding: chunked\r\n", "5\r\n" + body.substr(0, 5) + "\r\n13\r\n" + body.substr(5) + "\r\n0\r\n\r\n")},
        {"identity coding and a blank line before the request", "\r\n" + Post("Content-Encoding: identity\r\nContent-Length: " + std::to_string(body.size()) + "\r\n", body)},
    };
    for (const auto& c : cases) {
        RawHttpConnection connection(server->Game().Port());
        connection.Send(c.request);
        const auto response = connection.ReadResponse();
        ASSERT_TRUE(response) << c.what;
        // The refresh token was read from the body: it is refused as unknown, not as malformed JSON.
        EXPECT_EQ(response->status, 401) << c.what << ": " << response->body;
    }
}

TEST_F(HttpFramingTest, PipelinedRequestsAreAnsweredInTheirOrder)
{
    const Player player = NewPlayer();
    std::string requests;
    for (int i = 0; i < 3; ++i) {
        const std::string earn = nlohmann::json{{"data", {{"reason", "mission"}, {"amount", 100}, {"clientNonce", "0000000" + std::to_string(i) + "aaaaaaaa"}}}}.dump();
        requests += "POST /v1/functions/us-central1/syncTokenEarn HTTP/1.1\r\nHost: k\r\nAuthorization: Bearer " + player.idToken
            + "\r\nContent-Length: " + std::to_string(earn.size()) + "\r\n\r\n" + earn;
        requests += "GET /v1/nothing/" + std::to_string(i) + " HTTP/1.1\r\nHost: k\r\n\r\n";
    }
    RawHttpConnection connection(server->Game().Port());
    connection.Send(requests);
    for (int i = 0; i < 3; ++i) {
        const auto earned = connection.ReadResponse();
        ASSERT_TRUE(earned);
        EXPECT_EQ(nlohmann::json::parse(earned->body)["result"]["newBalance"], 100 * (i + 1)) << earned->body;
        const auto missing = connection.ReadResponse();
        ASSERT_TRUE(missing);
        EXPECT_EQ(missing->status, 404);
    }
    EXPECT_EQ(Balance(player), 300);
}
