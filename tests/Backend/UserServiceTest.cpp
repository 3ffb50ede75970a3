/*
 * Runs the user service against a live backend and checks which calls create a user document,
 * which only update it, and how each reports a failure. The fixture signs in a player and keeps
 * the id, and the tests then change the document through the service and read it back to see what
 * was really stored. Two further tests need no backend: one maps hand-made snapshots to records,
 * the other checks who may redeem.
 */
#include <gtest/gtest.h>

#include "Support/LiveBackendFixture.h"

#include "Backend/UserService.h"
#include "Platform/Backend/Auth.h"
#include "Platform/Backend/BackendError.h"
#include "Platform/Backend/DocumentDatabase.h"

using Kelvaro::Backend::UserRecord;
using Kelvaro::Backend::UserService;
using Platform::Backend::Timestamp;

namespace {

class UserServiceTest : public EngineTest::LiveBackendFixture {
protected:
    void SetUp() override
    {
        // The base has to be set up first, because the sign-in below already talks to its backend.
        LiveBackendFixture::SetUp();
        uid = FramesUntilDone(Platform::Backend::Auth::DefaultInstance().SignInAnonymouslyAsync()).UserId;
    }

    UserRecord GetOrCreate(std::optional<std::string> email = std::nullopt, std::optional<std::string> name = std::nullopt)
    {
        // Frames are run until the task ends, so the helper can return a plain value.
        return FramesUntilDone(UserService::Instance().GetOrCreateUserAsync(uid, std::move(email), std::move(name)));
    }

    // Fetches the document anew on each call, so a check sees the stored state and not a record
    // kept from before.
    std::optional<UserRecord> Stored() { return FramesUntilDone(UserService::Instance().GetUserAsync(uid)); }

    std::string uid;
};

} // namespace

TEST_F(UserServiceTest, ANewAccountGetsTheWholeDocumentWrittenAndReadsItBackEqual)
{
    EXPECT_FALSE(Stored());
    // Taken before the call as a lower bound for CreatedAt, whose exact value can't be known.
    const Timestamp before = Timestamp::Now();
    const UserRecord created = GetOrCreate();
    // A new document gets empty texts for values that weren't given. That differs from a field
    // missing in the document, which maps to no value.
    EXPECT_EQ(created.Email, "");
    EXPECT_EQ(created.DisplayName, "");
    EXPECT_EQ(created.PhoneNumber, "");
    EXPECT_FALSE(created.PhoneVerified);
    EXPECT_FALSE(created.AttestedAdult);
    // The default timestamp marks an account that has never attested.
    EXPECT_EQ(created.AttestedAt, Timestamp{});
    EXPECT_EQ(created.TokenBalance, 0);
    EXPECT_GE(created.CreatedAt, before);
    EXPECT_TRUE(LogContains("[UserService] created user record for " + uid));
    // The comparison also fails if there is no document, since an empty optional never equals a
    // record.
    EXPECT_EQ(Stored(), created);
}

TEST_F(UserServiceTest, AnExistingDocumentIsReturnedAsStoredWithoutAWrite)
{
    const UserRecord created = GetOrCreate(std::string("first@mail.example"), std::string("First"));
    // Other values on purpose: for an existing document the arguments are ignored, so they can't
    // overwrite what the player already has.
    const UserRecord again = GetOrCreate(std::string("other@mail.example"), std::string("Other"));
    EXPECT_EQ(again, created);
    EXPECT_EQ(again.Email, "first@mail.example");
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[UserService] created user record"), 1u);
}

TEST_F(UserServiceTest, TheAttestationNeedsTheDocumentAndMovesItsTimeOnEachCall)
{
    // Without a document the call returns false and logs an error. It doesn't throw, so a caller
    // has to look at the result.
    EXPECT_FALSE(FramesUntilDone(UserService::Instance().AttestAdultAsync(uid)));
    EXPECT_TRUE(RecordedLog().Contains(Engine::LogLevel::Error, "[UserService] AttestAdult failed: "));
    EXPECT_FALSE(Stored()) << "an update never creates the document";

    GetOrCreate();
    EXPECT_TRUE(FramesUntilDone(UserService::Instance().AttestAdultAsync(uid)));
    const Timestamp first = Stored()->AttestedAt;
    EXPECT_TRUE(FramesUntilDone(UserService::Instance().AttestAdultAsync(uid)));
    EXPECT_TRUE(Stored()->AttestedAdult);
    // Strictly later, so a repeated attestation must write a new time and not just keep the flag.
    EXPECT_GT(Stored()->AttestedAt, first);
}

TEST_F(UserServiceTest, APhoneTheServerNeverVerifiedIsNotRecorded)
{
    GetOrCreate();
    // The server has no verification for this number. The call is refused as a whole, so neither
    // the flag nor the number changes.
    EXPECT_FALSE(FramesUntilDone(UserService::Instance().SetPhoneVerifiedAsync(uid, "+15555550100")));
    EXPECT_TRUE(RecordedLog().Contains(Engine::LogLevel::Error, "[UserService] SetPhoneVerified failed: "));
    EXPECT_FALSE(Stored()->PhoneVerified);
    EXPECT_EQ(Stored()->PhoneNumber, "");
}

TEST_F(UserServiceTest, TheEmailAndTheGateResetNeedTheDocumentAndFaultWithoutIt)
{
    // Unlike AttestAdultAsync, these two report a missing document by throwing, so a caller that
    // awaits them must expect an exception.
    EXPECT_THROW(FramesUntilDone(UserService::Instance().SetEmailAsync(uid, "me@mail.example")), std::exception);
    EXPECT_THROW(FramesUntilDone(UserService::Instance().ResetGatesAsync(uid)), std::exception);
    EXPECT_FALSE(Stored()) << "an update never creates the document";

    GetOrCreate();
    // Attested first, to show that setting the e-mail leaves the other fields alone and to give
    // the reset something to clear.
    FramesUntilDone(UserService::Instance().AttestAdultAsync(uid));
    FramesUntilDone(UserService::Instance().SetEmailAsync(uid, "me@mail.example"));
    EXPECT_EQ(Stored()->Email, "me@mail.example");
    EXPECT_TRUE(Stored()->AttestedAdult);

    FramesUntilDone(UserService::Instance().ResetGatesAsync(uid));
    // One copy is checked throughout, so all four checks look at the same stored state.
    const UserRecord reset = *Stored();
    EXPECT_FALSE(reset.AttestedAdult);
    EXPECT_FALSE(reset.PhoneVerified);
    EXPECT_EQ(reset.Email, "") << "cleared, not removed";
    EXPECT_NE(reset.AttestedAt, Timestamp{}) << "the time of the last attestation stays";
}

TEST(UserRecordTest, MappingIsLenientAboutAbsenceAndStrictAboutTypes)
{
    EngineTest::LogRecorder log;
    // Has one known field, one unknown field and nothing else. Missing fields take their defaults
    // and the unknown one is reported as a warning, so a document with extra fields can still be
    // read.
    const Platform::Backend::DocumentSnapshot sparse("u1", true, {{"PhoneVerified", true}, {"Nickname", std::string("x")}});
    const UserRecord record = UserRecord::FromSnapshot(sparse);
    EXPECT_FALSE(record.Email) << "absent, not empty";
    EXPECT_TRUE(record.PhoneVerified);
    EXPECT_EQ(record.TokenBalance, 0);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "Nickname"));

    // The digits would convert, but a text in a number field is refused; otherwise a wrongly
    // written document would pass unnoticed.
    const Platform::Backend::DocumentSnapshot mistyped("u1", true, {{"TokenBalance", std::string("12")}});
    EXPECT_THROW(UserRecord::FromSnapshot(mistyped), Platform::Backend::BackendError);
}

TEST(UserRecordTest, RedemptionNeedsBothGatesAndAnEmail)
{
    UserRecord ready;
    ready.AttestedAdult = true;
    ready.PhoneVerified = true;
    // Only emptiness is tested, so a single blank is enough for the check.
    ready.Email = " ";
    EXPECT_TRUE(UserService::IsRedemptionEligible(ready)) << "an e-mail of blanks passes";
    EXPECT_FALSE(UserService::IsRedemptionEligible(std::nullopt));
    // Pointers to members let the loop clear one gate at a time on a fresh copy, so each refusal
    // is due to that gate alone.
    for (auto unset : {&UserRecord::AttestedAdult, &UserRecord::PhoneVerified}) {
        UserRecord missing = ready;
        missing.*unset = false;
        EXPECT_FALSE(UserService::IsRedemptionEligible(missing));
    }
    UserRecord noEmail = ready;
    // Both forms of "no e-mail" must refuse: the absent value of a sparse document, and the empty
    // text that creation and a gate reset write.
    noEmail.Email.reset();
    EXPECT_FALSE(UserService::IsRedemptionEligible(noEmail));
    noEmail.Email = "";
    EXPECT_FALSE(UserService::IsRedemptionEligible(noEmail));
}
