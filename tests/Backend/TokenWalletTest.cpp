/*
 * Checks that the local token balance, the queue of unsent earns and the server's balance agree
 * after answers, refusals, outages and wipes. An earn is paid and saved locally first, then sent,
 * and its queue record goes once the server has answered. Tests that depend on the moment between
 * sending and answering hold the backend worker, look at or change the store, and then release it.
 * The last test needs no server and covers balance reads, local spending and adopting a server
 * balance.
 */
#include <gtest/gtest.h>

#include "Backend/TokenLedgerSync.h"
#include "Backend/TokenWallet.h"
#include "Support/BackendWorkerHold.h"
#include "Support/LiveServer.h"
#include "Support/LogRecorder.h"
#include "Support/TempDirectory.h"
#include "Support/WholeFile.h"

#include "Engine/Storage/PlayerPrefs.h"
#include "Platform/Backend/Auth.h"

#include <string>

using namespace Kelvaro::Backend;
using Engine::PlayerPrefs;
using EngineTest::AwaitTask;

namespace {

// The wallet against a real game server on loopback, with a signed-in anonymous player and the store
// on disk, so a test can read what a kill at any moment would leave.
class TokenWalletTest : public ::testing::Test {
protected:
    EngineTest::LiveServer server;
    EngineTest::LogRecorder log;
    EngineTest::TempDirectory folder;

    void SetUp() override
    {
        PlayerPrefs::Open(folder.Path());
        PlayerPrefs::DeleteAll();
        AwaitTask(Platform::Backend::Auth::DefaultInstance().SignInAnonymouslyAsync());
    }
    // Runs before the members are destroyed, so the store lets go of its file before the folder is
    // removed.
    void TearDown() override { PlayerPrefs::OpenInMemory(); }

    // Reads the file itself instead of asking PlayerPrefs, which could answer from memory with
    // values that were never saved.
    std::string OnDisk() const { return EngineTest::ReadWholeFile(folder.Path() / PlayerPrefs::FileName); }
    static std::string Queue() { return PlayerPrefs::GetString(TokenLedgerSync::PrefPendingEarns, "<absent>"); }
    // Asks the server, so it can differ from TokenWallet::Balance, which is the local figure.
    static int ServerBalance() { return AwaitTask(TokenLedgerSync::Instance().FetchServerBalanceAsync()); }
};

TEST_F(TokenWalletTest, AnEarnIsOnDiskWithItsPayAndClaimBeforeItIsSentAndLeavesTheQueueOnTheAnswer)
{
    // Held, so the send is surely still out while the disk is read.
    EngineTest::BackendWorkerHold sending;
    // The callback writes the claim as part of the earn. Record, pay and claim must reach the disk
    // together, or a kill in between could leave a claim without its tokens.
    const Engine::Task<std::optional<EarnReply>> earning =
        TokenWallet::EarnAsync("daily_login", 50, [] { PlayerPrefs::SetInt("kr_claim_for_test", 1); });
    ASSERT_FALSE(earning.IsCompleted()) << "the server's answer has not been taken yet";
    const std::string saved = OnDisk();
    EXPECT_NE(saved.find("daily_login|50|"), std::string::npos) << saved;
    EXPECT_NE(saved.find("kr_claim_for_test"), std::string::npos) << saved;
    EXPECT_NE(saved.find("kr_tokens"), std::string::npos) << saved;

    // The answer can't arrive while the worker is held, so the release has to come before the
    // wait.
    sending.Release();
    const std::optional<EarnReply> reply = AwaitTask(earning);
    ASSERT_TRUE(reply.has_value());
    EXPECT_FALSE(reply->CreditedNothing);
    // An empty text, not a missing key: the answered record was removed from a queue that still
    // exists.
    EXPECT_EQ(Queue(), "");
    EXPECT_EQ(TokenWallet::Balance(), 50);
    EXPECT_EQ(ServerBalance(), 50);
}

TEST_F(TokenWalletTest, AnEarnTheServerCreditsNothingForPaysNothing)
{
    // The first earn uses up the day's cap of this reason. The second is answered with a credit of
    // nothing, so the local balance ends at 50 and not at 100, even though an earn is paid before
    // its answer comes.
    AwaitTask(TokenWallet::EarnAsync("daily_login", 50));
    const std::optional<EarnReply> over = AwaitTask(TokenWallet::EarnAsync("daily_login", 50));
    ASSERT_TRUE(over.has_value());
    EXPECT_TRUE(over->CreditedNothing);
    EXPECT_EQ(TokenWallet::Balance(), 50);
    EXPECT_EQ(ServerBalance(), 50);
    EXPECT_EQ(Queue(), "");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "[TokenLedgerSync] daily_login+50 (over the day's cap) · server balance=50"));
}

TEST_F(TokenWalletTest, AnEarnWithoutAnAnswerStaysQueuedAndPaid)
{
    server.Stop();
    // No value means no answer, which differs from an answer that credits nothing: the pay stays
    // and the record waits for a later drain.
    EXPECT_FALSE(AwaitTask(TokenWallet::EarnAsync("mission", 100)).has_value());
    EXPECT_EQ(TokenWallet::Balance(), 100);
    EXPECT_NE(Queue().find("mission|100|"), std::string::npos);

    server.Resume();
    AwaitTask(TokenLedgerSync::Instance().DrainPendingAsync());
    EXPECT_EQ(Queue(), "");
    // The drain brings the server up to the 100 that the player already has locally.
    EXPECT_EQ(ServerBalance(), 100);
}

// An account wipe while a drain waits for the server deletes the queue; the drain's end brings
// nothing back, neither what the server answered nor an earn it refused. The worker is held so the
// drain surely waits while the wipe happens.
TEST_F(TokenWalletTest, AWipeWhileADrainWaitsWins)
{
    PlayerPrefs::SetString(TokenLedgerSync::PrefPendingEarns,
        "mission|100|0123456789abcdef0123456789abcdef\nnot_a_reason|10|fedcba9876543210fedcba9876543210");
    EngineTest::BackendWorkerHold sending;
    // The drain takes its lines from the queue before the key is deleted, so it still holds both
    // records when the answers come.
    const Engine::Task<void> draining = TokenLedgerSync::Instance().DrainPendingAsync();
    ASSERT_FALSE(draining.IsCompleted());
    PlayerPrefs::DeleteKey(TokenLedgerSync::PrefPendingEarns);
    sending.Release();
    AwaitTask(draining);
    EXPECT_EQ(Queue(), "<absent>");
}

TEST_F(TokenWalletTest, RewardsWithoutTokensOnlySave)
{
    // With an amount of 0 the claim callback still runs and its value is saved, but no record is
    // queued and the balance key isn't even created.
    AwaitTask(TokenWallet::EarnAsync("mystery_box", 0, [] { PlayerPrefs::SetInt("kr_claim_for_test", 1); }));
    EXPECT_NE(OnDisk().find("kr_claim_for_test"), std::string::npos);
    EXPECT_EQ(Queue(), "<absent>");
    EXPECT_FALSE(PlayerPrefs::HasKey(TokenWallet::PrefTokens));
}

TEST(TokenWalletBalanceTest, LocalSpendsAndServerBalancesGoThroughTheWallet)
{
    EngineTest::LogRecorder log;
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::DeleteAll();
    // A negative stored balance reads as 0 and leaves a warning, so callers don't have to handle
    // it.
    PlayerPrefs::SetInt(TokenWallet::PrefTokens, -5);
    EXPECT_EQ(TokenWallet::Balance(), 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "kr_tokens held -5"));

    // Returns the balance held before the call: 0 here, then 300 on the next call, whose -1 is
    // ignored.
    EXPECT_EQ(TokenWallet::AdoptServerBalance(300), 0);
    EXPECT_EQ(TokenWallet::AdoptServerBalance(-1), 300) << "a failed read changes nothing";
    EXPECT_EQ(TokenWallet::Balance(), 300);
    // Spending needs the full amount: 301 out of 300 is refused and takes nothing, while exactly
    // 300 is allowed and leaves 0.
    EXPECT_FALSE(TokenWallet::SpendLocally(301));
    EXPECT_TRUE(TokenWallet::SpendLocally(300));
    EXPECT_EQ(TokenWallet::Balance(), 0);
}

} // namespace
