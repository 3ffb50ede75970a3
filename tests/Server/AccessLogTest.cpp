/*
 * Makes five requests of different outcomes and checks that the server's access log has one line
 * for each, without tokens, query or body. Config() gives the server a callback that stores lines
 * in a shared, locked list, and WaitForLines() polls that list because logging may lag behind the
 * reply.
 */
#include "RawHttpConnection.h"
#include "ServerFixture.h"

#include <algorithm>
#include <mutex>
#include <regex>
#include <thread>

namespace {

class AccessLogTest : public ServerFixture {
protected:
    // The server adds lines while the test reads them, so both sides take the mutex before
    // touching the list.
    struct Lines {
        std::mutex mutex;
        std::vector<std::string> written;
    };

    Server::ServerConfig Config() const override
    {
        Server::ServerConfig config = ServerFixture::Config();
        // The callback holds its own shared pointer, so the list lives as long as the server may
        // still write to it.
        config.accessLog = [lines = _lines](const std::string& line) {
            std::lock_guard lock(lines->mutex);
            lines->written.push_back(line);
        };
        return config;
    }

    // A line is written once its reply is sent, so it may come a moment after the client has it.
    std::vector<std::string> WaitForLines(std::size_t count) const
    {
        for (int attempt = 0; attempt < 500; ++attempt) {
            {
                // This lock ends with the inner block, before the sleep; held any longer it would
                // keep the server from adding the awaited line. 500 tries of 10 ms make about five
                // seconds.
                std::lock_guard lock(_lines->mutex);
                if (_lines->written.size() >= count) {
                    return _lines->written;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // On a timeout the lines so far are returned, and the caller's check of the count fails.
        std::lock_guard lock(_lines->mutex);
        return _lines->written;
    }

private:
    std::shared_ptr<Lines> _lines = std::make_shared<Lines>();
};

} // namespace

TEST_F(AccessLogTest, OneLinePerRequestWithTimeMethodPathStatusDurationAndCallerButNoTokenOrBody)
{
    const Player player = NewPlayer();
    const nlohmann::json earn{{"reason", "mission"}, {"amount", 100}, {"clientNonce", "feedfacefeedface"}};
    ASSERT_EQ(Call(player, "syncTokenEarn", earn).status, 200);
    EXPECT_EQ(wire->Send("POST", "/v1/auth/refresh", nlohmann::json{{"refreshToken", player.refreshToken}}.dump()).status, 200);
    // The token sits in the query on purpose: the log may show the path, but nothing after the
    // question mark.
    EXPECT_EQ(wire->Send("GET", "/v1/nothing?key=" + player.idToken, "").status, 404);
    RawHttpConnection refused(server->Game().Port());
    // The blank before the colon makes the header malformed, so the request is written by hand to
    // get a 400.
    refused.Send("POST /v1/auth/refresh HTTP/1.1\r\nContent-Length : 2\r\n\r\n{}");
    ASSERT_TRUE(refused.ReadResponse());

    // The anonymous sign-in inside NewPlayer is the first of the five requests.
    std::vector<std::string> lines = WaitForLines(5);
    ASSERT_EQ(lines.size(), 5u);
    for (const std::string& line : lines) {
        for (const std::string& secret : {player.idToken, player.refreshToken, std::string("feedface"), std::string("key=")}) {
            EXPECT_EQ(line.find(secret), std::string::npos) << line;
        }
    }
    // Each line is written once its reply is sent, so a call answered on another connection may be
    // logged before the one answered just ahead of it: each expected line is looked for among all.
    const std::string when = R"(2025-06-15T15:06:40\.000Z )";
    const std::string after = R"( \d+\.\d{3}ms 127\.0\.0\.1)";
    const std::string expected[] = {
        "POST /v1/auth/anonymous 200",
        "POST /v1/functions/us-central1/syncTokenEarn 200",
        "POST /v1/auth/refresh 200",
        "GET /v1/nothing 404",
        "POST /v1/auth/refresh 400",
    };
    for (const std::string& request : expected) {
        // regex_match needs the whole line to fit, so extra text at either end fails too.
        const std::regex pattern(when + request + after);
        const auto match = std::find_if(lines.begin(), lines.end(), [&](const std::string& line) { return std::regex_match(line, pattern); });
        if (match == lines.end()) {
            ADD_FAILURE() << "no line for " << request << " among:\n" << ::testing::PrintToString(lines);
            continue;
        }
        // A line found is taken out, so it cannot stand for a second expected request.
        lines.erase(match);
    }
}
