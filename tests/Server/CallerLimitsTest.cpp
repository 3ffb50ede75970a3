/*
 * Drives the server's limits on texted codes, wrong guesses and anonymous accounts up to their
 * last allowed request and one beyond, then moves the clock past the window and checks that
 * requests pass again. The counts build on each other, so an extra request in a test would shift
 * where the refusal comes.
 */
#include "ServerFixture.h"

namespace {

// Every request of a test comes from the one loopback address, so every limit per caller applies.
class CallerLimitsTest : public ServerFixture {
protected:
    EngineTest::WireClient::Reply SendCode(const std::string& phone) const
    {
        return wire->Send("POST", "/v1/auth/phone/send", nlohmann::json{{"phoneNumber", phone}}.dump());
    }

    EngineTest::WireClient::Reply SignInWithCode(const std::string& verificationId, const std::string& code) const
    {
        return wire->Send("POST", "/v1/auth/credential",
            nlohmann::json{{"providerId", "phone"}, {"verificationId", verificationId}, {"smsCode", code}}.dump());
    }

    // A code for the number that is surely not the one texted.
    std::string WrongCode(const std::string& phone) const { return server->LatestSmsCode(phone) == "000000" ? "111111" : "000000"; }

    static constexpr const char* Victim = "+15555550100";
};

} // namespace

TEST_F(CallerLimitsTest, ANumberGetsFiveCodesAnHourAndACallerTwenty)
{
    for (int sent = 0; sent < 5; ++sent) {
        ASSERT_EQ(SendCode(Victim).status, 200) << sent;
    }
    // The sixth code for one number is refused, and this refusal does not use up one of the
    // caller's twenty.
    const auto refused = SendCode(Victim);
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.Error(), "RESOURCE_EXHAUSTED");
    // 5 + 15 = 20 codes for the caller. Each number here is new, so the limit per number stays out
    // of the way, and 10 + number keeps the ending at two digits, 11 to 25.
    for (int number = 1; number <= 15; ++number) {
        ASSERT_EQ(SendCode("+155555502" + std::to_string(10 + number)).status, 200) << number;
    }
    EXPECT_EQ(SendCode("+15555550300").Error(), "RESOURCE_EXHAUSTED") << "the caller's twenty are used";

    server->AdvanceSeconds(3601);
    EXPECT_EQ(SendCode(Victim).status, 200);
}

TEST_F(CallerLimitsTest, TenWrongCodesADayAcrossAllCodesLockTheNumberEvenForTheRightCode)
{
    // Two codes with five wrong guesses each make the ten. Guesses count for the number, so asking
    // for a new code does not start again from zero.
    for (int code = 0; code < 2; ++code) {
        const std::string id = SendCode(Victim).body.at("verificationId");
        for (int guess = 0; guess < 5; ++guess) {
            EXPECT_EQ(SignInWithCode(id, WrongCode(Victim)).Error(), "INVALID_ARGUMENT");
        }
    }
    const std::string id = SendCode(Victim).body.at("verificationId");
    // The right code, refused because the number is locked; the count below shows that no account
    // came of it.
    const auto locked = SignInWithCode(id, server->LatestSmsCode(Victim));
    EXPECT_EQ(locked.status, 429);
    EXPECT_EQ(locked.Error(), "RESOURCE_EXHAUSTED");
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM accounts WHERE verified_phone = ?", Victim), 0);

    // One second more than a day. A fresh code is then requested and works.
    server->AdvanceSeconds(86'401);
    const std::string fresh = SendCode(Victim).body.at("verificationId");
    EXPECT_EQ(SignInWithCode(fresh, server->LatestSmsCode(Victim)).status, 200);
}

TEST_F(CallerLimitsTest, ACallerMakesTwentyAnonymousAccountsAnHour)
{
    for (int made = 0; made < 20; ++made) {
        ASSERT_EQ(wire->Send("POST", "/v1/auth/anonymous", "").status, 200) << made;
    }
    const auto refused = wire->Send("POST", "/v1/auth/anonymous", "");
    EXPECT_EQ(refused.status, 429);
    EXPECT_EQ(refused.Error(), "RESOURCE_EXHAUSTED");
    // The refused request left no account behind, so the count stays at 20.
    EXPECT_EQ(CountRows("SELECT COUNT(*) FROM accounts WHERE uid <> ?", ""), 20);
    server->AdvanceSeconds(3601);
    EXPECT_EQ(wire->Send("POST", "/v1/auth/anonymous", "").status, 200);
}
