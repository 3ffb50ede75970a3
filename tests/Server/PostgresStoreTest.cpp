#include "PostgresFixture.h"

#include "Server/GameServer.h"
#include "Server/Ledger.h"
#include "Server/PostgresStore.h"
#include "Server/Referrals.h"

#include "Support/TempDirectory.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <string_view>
#include <thread>

// libpq's own reason may quote the URL, or the part of it it could not read, as given.
TEST(PostgresStoreTest, ADatabaseTheServerCannotReachStopsTheStartWithoutShowingThePassword)
{
    EngineTest::TempDirectory folder;
    const struct {
        const char* url;
        const char* shown;
    } cases[] = {
        // Port 1 on loopback: nothing listens there.
        {"postgresql://kelvaro:hunter2@127.0.0.1:1/kelvaro?connect_timeout=5", "postgresql://kelvaro:***@127.0.0.1:1/kelvaro"},
        // A "%" the password holds unescaped.
        {"postgresql://kelvaro:hun%ter2@127.0.0.1:1/kelvaro", "postgresql://kelvaro:***@127.0.0.1:1/kelvaro"},
        {"postgresql://127.0.0.1:1/kelvaro?user=kelvaro&password=hun%zzter2", "postgresql://127.0.0.1:1/kelvaro?user=kelvaro&password=***"},
        {"postgresql://kelvaro:hunter2@[::1:1/kelvaro", "postgresql://kelvaro:***@[::1:1/kelvaro"},
    };
    for (const auto& c : cases) {
        Server::ServerConfig config;
        config.databaseUrl = c.url;
        config.secretFile = folder.Path() / "server.key";
        std::string failure;
        try {
            Server::GameServer server(config);
        } catch (const std::exception& error) {
            failure = error.what();
        }
        EXPECT_NE(failure.find(std::string("cannot connect to the database ") + c.shown), std::string::npos) << failure;
        EXPECT_EQ(failure.find("ter2"), std::string::npos) << failure;
    }
}

namespace {

class PostgresStoreRaceTest : public PostgresFixture {
protected:
    // True while another transaction of this database waits for a row this one holds.
    bool SomeoneWaitsForALock()
    {
        return database->Run("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = current_database() AND wait_event_type = 'Lock'").ScalarInt() > 0;
    }

    std::int64_t BalanceOf(const std::string& uid)
    {
        return database->Run("SELECT balance FROM accounts WHERE uid = $1", {std::string_view(uid)}).ScalarInt().value();
    }
};

} // namespace

// The invitee's first earn by play finds no referral yet; the referral, recorded before that earn
// commits, must not read the account as never played and so wait for a play that has already come.
TEST_F(PostgresStoreRaceTest, AReferralRecordedAsItsInviteesFirstPlayingEarnCommitsIsPaid)
{
    Server::PostgresStore store(url, 3);
    const std::string invitee = "invitee", inviter = "inviter";
    constexpr std::int64_t Now = 1'700'000'000'000;
    constexpr std::int64_t Earned = 100;
    store.Transact([&] {
        store.Prepare("INSERT INTO accounts (uid, created_at) VALUES (?1, 0), (?2, 0)").Bind(1, invitee).Bind(2, inviter).Run();
    });

    std::atomic<bool> earnedUncommitted{false};
    std::atomic<bool> referralCommitted{false};
    std::thread earn([&] {
        store.Transact([&] {
            Server::Ledger(store).Credit(invitee, Earned);
            Server::Referrals referrals(store);
            ASSERT_TRUE(referrals.MarkPlayed(invitee, Now));
            EXPECT_FALSE(referrals.PayIfPlayed(invitee, Now));
            earnedUncommitted = true;
            // Commits once the referral has committed or waits for this transaction's rows.
            while (!referralCommitted && !SomeoneWaitsForALock()) {
                std::this_thread::yield();
            }
        });
    });
    while (!earnedUncommitted) {
        std::this_thread::yield();
    }
    std::thread refer([&] {
        store.Transact([&] {
            Server::Referrals referrals(store);
            ASSERT_TRUE(referrals.Record(invitee, inviter, Now));
            referrals.PayIfPlayed(invitee, Now);
        });
        referralCommitted = true;
    });
    earn.join();
    refer.join();

    EXPECT_EQ(BalanceOf(invitee), Earned + Server::Referrals::InviteeBonus);
    EXPECT_EQ(BalanceOf(inviter), Server::Referrals::InviterBonus);
}
