/*
 * Follows token earns from the report to the balance on the server. An earn is written to a queue
 * in the preferences before it is sent and taken out once the server has accepted it; a drain
 * resends what is left. A record holds reason, amount and nonce divided by bars, and the nonce
 * lets the server recognise a repeat. Preferences, ledger and backend are shared by the whole
 * process, so each test starts from a cleared store and signs in before it expects the server to
 * credit anything.
 */
#include <gtest/gtest.h>

#include "Backend/PendingEarnQueue.h"
#include "Backend/TokenLedgerSync.h"
#include "Support/LiveServer.h"
#include "Support/LogRecorder.h"

#include "Engine/Storage/PlayerPrefs.h"
#include "Platform/Backend/Auth.h"
#include "Platform/Backend/BackendApp.h"

#include <string>

using namespace Kelvaro::Backend;
using Engine::PlayerPrefs;
using EngineTest::AwaitTask;

namespace {

// The ledger against a real game server on loopback, with a signed-in anonymous player.
class LedgerServerTest : public ::testing::Test {
protected:
    // As a member, the server is built before SetUp runs, so the sign-in there has something to
    // reach.
    EngineTest::LiveServer server{DevelopmentServer()};
    EngineTest::LogRecorder log;

    void SetUp() override
    {
        // Preferences are moved to memory and emptied, or a queue left by an earlier test would be
        // sent by this one.
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
        AwaitTask(Platform::Backend::Auth::DefaultInstance().SignInAnonymouslyAsync());
    }

    static Server::ServerConfig DevelopmentServer()
    {
        Server::ServerConfig config;
        config.development = true;
        return config;
    }

    static TokenLedgerSync& Ledger() { return TokenLedgerSync::Instance(); }
    static int Balance() { return AwaitTask(Ledger().FetchServerBalanceAsync()); }
    // The default text tells a missing key from one that holds empty text. A drained queue leaves
    // the key empty, while a refused reason does not create it.
    static std::string Queue() { return PlayerPrefs::GetString(TokenLedgerSync::PrefPendingEarns, "<absent>"); }
    static void SetQueue(const std::string& text) { PlayerPrefs::SetString(TokenLedgerSync::PrefPendingEarns, text); }
};

TEST_F(LedgerServerTest, AReportedEarnRaisesTheServerBalanceAndLeavesNothingQueued)
{
    EXPECT_EQ(Balance(), 0);
    EXPECT_TRUE(AwaitTask(Ledger().ReportEarnAsync("daily_login", 50)));
    EXPECT_EQ(Balance(), 50);
    EXPECT_EQ(Queue(), "") << "written ahead, taken out on the answer";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[TokenLedgerSync] daily_login+50 OK · server balance=50"));
}

TEST_F(LedgerServerTest, DrainResendsRecordsWithTheirNoncesDropsJunkAndKeepsRefusals)
{
    const std::string a = "mission|100|0123456789abcdef0123456789abcdef";
    const std::string c = "not_a_reason|10|fedcba9876543210fedcba9876543210";
    // This makes five lines: a good record, a blank one, one without bars, one whose amount is not
    // a number, and one whose reason the server refuses. The blank line is not counted, which
    // gives the 4 in the log line below.
    SetQueue(a + "\n\nno bar here\nmission|many|00000000000000000000000000000001\n" + c);

    AwaitTask(Ledger().DrainPendingAsync());

    // The refused record stays exactly as it was, nonce included, so a later drain can send it
    // again.
    EXPECT_EQ(Queue(), c);
    EXPECT_EQ(Balance(), 100);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[TokenLedgerSync] drained 4 earns; 1 still pending"));

    // The same record again is a duplicate on the server: taken, not counted twice.
    SetQueue(a);
    AwaitTask(Ledger().DrainPendingAsync());
    EXPECT_EQ(Queue(), "");
    EXPECT_EQ(Balance(), 100);
    EXPECT_TRUE(log.Contains("[TokenLedgerSync] mission+100 (dup) · server balance=100"));
}

TEST_F(LedgerServerTest, AnEmptyQueueDrainsWithoutACallOrALine)
{
    // The first drain meets a missing key and the second an empty one. Comparing the count of info
    // lines shows that both return without logging.
    const std::size_t linesBefore = log.Count(Engine::LogLevel::Info);
    AwaitTask(Ledger().DrainPendingAsync());
    SetQueue("");
    AwaitTask(Ledger().DrainPendingAsync());
    EXPECT_EQ(log.Count(Engine::LogLevel::Info), linesBefore);
    EXPECT_EQ(Queue(), "");
}

TEST_F(LedgerServerTest, AReasonThatWouldBreakTheQueueIsRefusedAtTheSource)
{
    // A bar divides the fields of a record and a newline divides records, so a reason with either
    // would be read back as something else. It is refused before anything is queued, which is why
    // the key stays absent.
    for (const char* reason : {"mission|100", "mission\nlevel_up"}) {
        EXPECT_FALSE(AwaitTask(Ledger().ReportEarnAsync(reason, 100))) << reason;
    }
    EXPECT_EQ(Queue(), "<absent>");
    EXPECT_EQ(Balance(), 0);
}

TEST_F(LedgerServerTest, DevelopmentGrantsAnswerOnlyOnADevelopmentServer)
{
    // The fixture's server runs with the development flag that grants depend on; an amount of 0 is
    // refused even so.
    EXPECT_FALSE(AwaitTask(Ledger().GrantDevTokensAsync(0)));
    EXPECT_TRUE(AwaitTask(Ledger().GrantDevTokensAsync(500)));
    EXPECT_EQ(Balance(), 500);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[TokenLedgerSync] devGrantTokens OK · server balance set to 500"));
}

TEST(LedgerOfflineTest, AnEarnMadeOfflineWaitsInTheQueueAndReachesTheServerOnceItIsUp)
{
    EngineTest::LogRecorder log;
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::DeleteAll();
    // With no server configured, the report gives false but keeps its record queued. The balance
    // call gives -1, which cannot be mistaken for an empty account.
    Platform::Backend::BackendApp::Configure({}, {});
    EXPECT_FALSE(AwaitTask(TokenLedgerSync::Instance().ReportEarnAsync("level_up", 200)));
    EXPECT_EQ(AwaitTask(TokenLedgerSync::Instance().FetchServerBalanceAsync()), -1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "[TokenLedgerSync] FetchServerBalance failed: "));
    const std::string queued = PlayerPrefs::GetString(TokenLedgerSync::PrefPendingEarns, "");
    ASSERT_TRUE(PendingEarnQueue::ParseRecord(queued).has_value());

    // No Configure call follows, so building the server is what points the backend at it. The
    // sign-in comes before the drain so that there is a player to credit with the 200.
    EngineTest::LiveServer server;
    AwaitTask(Platform::Backend::Auth::DefaultInstance().SignInAnonymouslyAsync());
    AwaitTask(TokenLedgerSync::Instance().DrainPendingAsync());
    EXPECT_EQ(PlayerPrefs::GetString(TokenLedgerSync::PrefPendingEarns, "<absent>"), "");
    EXPECT_EQ(AwaitTask(TokenLedgerSync::Instance().FetchServerBalanceAsync()), 200);
}

} // namespace
