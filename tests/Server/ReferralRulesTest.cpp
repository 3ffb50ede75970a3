#include "ServerFixture.h"

#include "Server/Referrals.h"

using Server::Referrals;

namespace {

class ReferralRulesTest : public ServerFixture {
protected:
    nlohmann::json Redeem(const Player& invitee, const Player& inviter) const
    {
        return Call(invitee, "redeemReferral", {{"referrer", "ref_" + inviter.uid}}).Result();
    }

    void Earn(const Player& player, const std::string& reason, int amount) const
    {
        ASSERT_EQ(Call(player, "syncTokenEarn", {{"reason", reason}, {"amount", amount}, {"clientNonce", std::string(24, 'a') + std::to_string(10'000'000 + ++nonces)}})
                      .status,
            200);
    }

    mutable int nonces = 0;
};

} // namespace

TEST_F(ReferralRulesTest, AReferralPaysBothSidesOnlyOnceTheInviteeHasEarnedByPlay)
{
    const Player inviter = NewPlayer(), invitee = NewPlayer();
    EXPECT_EQ(Redeem(invitee, inviter), (nlohmann::json{{"success", true}, {"credited", 0}, {"paysOnFirstPlay", true}, {"newBalance", 0}}));
    Earn(invitee, "daily_login", 50);
    Earn(invitee, "rewarded_video", 50);
    EXPECT_EQ(Balance(inviter), 0) << "opening the game or watching an ad is not play";

    Earn(invitee, "mission", 100);
    EXPECT_EQ(Balance(invitee), 100 + 100 + Referrals::InviteeBonus);
    EXPECT_EQ(Balance(inviter), Referrals::InviterBonus);
    Earn(invitee, "level_up", 200);
    EXPECT_EQ(Balance(inviter), Referrals::InviterBonus) << "paid once";

    const Player played = NewPlayer();
    Earn(played, "level_up", 200);
    EXPECT_EQ(Redeem(played, inviter)["credited"], Referrals::InviteeBonus) << "an invitee who has played is paid at once";
    EXPECT_EQ(Balance(inviter), 2 * Referrals::InviterBonus);
}

TEST_F(ReferralRulesTest, AnInviterIsPaidForTenReferralsAUtcDayAndTheRestPayTheirInviteesAlone)
{
    Player inviter = NewPlayer();
    const auto playedInvitee = [&] {
        const Player invitee = NewPlayer();
        Earn(invitee, "mission", 100);
        EXPECT_EQ(Redeem(invitee, inviter)["success"], true);
        return invitee;
    };
    for (int paid = 0; paid < Referrals::MaxPaidPerInviterDay; ++paid) {
        playedInvitee();
    }
    const Player eleventh = playedInvitee();
    EXPECT_EQ(Balance(eleventh), 100 + Referrals::InviteeBonus);
    EXPECT_EQ(Balance(inviter), Referrals::MaxPaidPerInviterDay * Referrals::InviterBonus);

    server->AdvanceSeconds(86'400);
    inviter.idToken = wire->Send("POST", "/v1/auth/refresh", nlohmann::json{{"refreshToken", inviter.refreshToken}}.dump()).body.at("idToken");
    playedInvitee();
    EXPECT_EQ(Balance(inviter), (Referrals::MaxPaidPerInviterDay + 1) * Referrals::InviterBonus) << "a new UTC day";
}
