#include "RawHttpConnection.h"
#include "ServerFixture.h"

#include <memory>
#include <vector>

using namespace std::chrono_literals;

namespace {

const std::string Health = "GET /v1/health HTTP/1.1\r\nHost: k\r\n\r\n";

std::vector<std::unique_ptr<RawHttpConnection>> Open(int port, int count, const std::string& sent)
{
    std::vector<std::unique_ptr<RawHttpConnection>> connections;
    for (int i = 0; i < count; ++i) {
        connections.push_back(std::make_unique<RawHttpConnection>(port));
        connections.back()->Send(sent);
    }
    return connections;
}

// Two workers and deadlines longer than a client waits: a waiting connection that held a worker
// would leave the honest calls unanswered.
class HttpWaitingTest : public ServerFixture {
protected:
    Server::ServerConfig Config() const override
    {
        Server::ServerConfig config = ServerFixture::Config();
        config.workerThreads = 2;
        config.http.requestDeadline = 60s;
        config.http.idleTimeout = 60s;
        return config;
    }
};

class HttpDeadlineTest : public ServerFixture {
protected:
    Server::ServerConfig Config() const override
    {
        Server::ServerConfig config = ServerFixture::Config();
        config.http.requestDeadline = 400ms;
        config.http.idleTimeout = 400ms;
        return config;
    }
};

} // namespace

TEST_F(HttpWaitingTest, BegunIdleAndHalfSentRequestsHoldNoWorker)
{
    const int port = server->Game().Port();
    const auto begun = Open(port, 40, "GET /v1/health HTTP/1.1\r\nHost:");
    const auto kept = Open(port, 40, Health);
    for (const auto& connection : kept) {
        ASSERT_TRUE(connection->ReadResponse());
    }
    const auto halfSent = Open(port, 8, "POST /v1/auth/refresh HTTP/1.1\r\nContent-Length: 100\r\n\r\n{\"refresh");
    const Player player = NewPlayer();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(Call(player, "getUserState").status, 200);
    }
}

TEST_F(HttpDeadlineTest, ARequestTrickledInIsClosedAtItsDeadline)
{
    RawHttpConnection trickling(server->Game().Port());
    bool open = true;
    // A byte every 50 ms would never let a timer per read fire; the request's own deadline does.
    for (const char c : "GET /v1/health HTTP/1.1\r\nX-Note: " + std::string(400, 'a')) {
        open = trickling.Send(std::string(1, c)) && !trickling.ClosedByServer(50ms);
        if (!open) {
            break;
        }
    }
    EXPECT_FALSE(open);
}

TEST_F(HttpDeadlineTest, AnIdleConnectionIsClosedBeforeAndBetweenRequests)
{
    RawHttpConnection silent(server->Game().Port());
    EXPECT_TRUE(silent.ClosedByServer());
    RawHttpConnection answered(server->Game().Port());
    answered.Send(Health);
    ASSERT_TRUE(answered.ReadResponse());
    EXPECT_TRUE(answered.ClosedByServer());
}

TEST(HttpConnectionCapTest, ConnectionsOverACapAreClosedUnreadAndAFreedPlaceIsTakenAgain)
{
    const struct {
        const char* cap;
        int total;
        int perCaller;
    } cases[] = {{"in all", 3, 100}, {"per caller", 100, 3}};
    for (const auto& c : cases) {
        Server::ServerConfig config;
        config.http.maxConnections = c.total;
        config.http.maxConnectionsPerCaller = c.perCaller;
        EngineTest::LiveServer server(config);
        auto held = Open(server.Game().Port(), 3, Health);
        for (const auto& connection : held) {
            ASSERT_TRUE(connection->ReadResponse()) << c.cap;
        }
        RawHttpConnection over(server.Game().Port());
        over.Send(Health);
        EXPECT_TRUE(over.ClosedByServer()) << c.cap;
        held.pop_back();
        // The place is free once the server has seen the close, which it may see a moment later.
        std::optional<RawHttpConnection::Response> answer;
        for (int attempt = 0; attempt < 100 && !answer; ++attempt) {
            RawHttpConnection next(server.Game().Port());
            next.Send(Health);
            answer = next.ReadResponse();
        }
        EXPECT_TRUE(answer) << c.cap;
    }
}
