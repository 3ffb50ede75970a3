/*
 * Deletes accounts over the wire and then looks in the database and at later calls for what is
 * left. The first test gives the account earnings, a score and a referral before deleting it; the
 * second deletes the inviter and checks that the invitee's redemption still counts.
 */
#include "ServerFixture.h"

#include "Server/Referrals.h"

namespace {

using AccountDeletionTest = ServerFixture;


} // namespace

TEST_F(AccountDeletionTest, DeletingAnAccountRemovesEverythingOfItAndEndsItsSessions)
{
    const Player player = NewPlayer(), inviter = NewPlayer();
    Call(player, "syncTokenEarn", {{"reason", "mission"}, {"amount", 100}, {"clientNonce", "00000000000000000000000000000001"}});
    Call(player, "submitLeaderboardScore", {{"type", "all_time"}, {"score", 40}});
    Call(player, "redeemReferral", {{"referrer", "ref_" + inviter.uid}});
    PassGates(player);

    EXPECT_EQ(Call(player, "deleteUser").Result(), (nlohmann::json{{"success", true}}));
    // A table name cannot be bound as an SQL parameter, so it is joined into the text while the
    // uid is bound.
    for (const char* table : {"accounts", "sessions", "user_documents", "earns", "scores"}) {
        EXPECT_EQ(CountRows(std::string("SELECT COUNT(*) FROM ") + table + " WHERE uid = ?", player.uid), 0) << table;
    }
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM referrals WHERE invitee = ?", player.uid), 0);
    // The id token has not run out yet, so it is the deletion that makes the server refuse it.
    EXPECT_EQ(Call(player, "getUserState").Error(), "UNAUTHENTICATED");
    EXPECT_EQ(wire->Send("POST", "/v1/auth/refresh", nlohmann::json{{"refreshToken", player.refreshToken}}.dump()).Error(), "UNAUTHENTICATED");
    EXPECT_EQ(Balance(inviter), Server::Referrals::InviterBonus) << "the other side keeps what it was given";
}

TEST_F(AccountDeletionTest, AnInviteeStaysRedeemedAfterItsInviterIsDeleted)
{
    const Player inviter = NewPlayer(), invitee = NewPlayer(), another = NewPlayer();
    ASSERT_EQ(Call(invitee, "redeemReferral", {{"referrer", "ref_" + inviter.uid}}).Result()["success"], true);
    ASSERT_EQ(Call(inviter, "deleteUser").status, 200);
    EXPECT_EQ(Call(invitee, "redeemReferral", {{"referrer", "ref_" + another.uid}}).Result(),
        (nlohmann::json{{"success", false}, {"reason", "already redeemed"}}));
    // The refused second redemption must not pay its inviter either.
    EXPECT_EQ(Balance(another), 0);
}
