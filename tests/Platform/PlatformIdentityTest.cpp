/*
 * Runs sign-in, account linking, phone verification and referral calls against a live local
 * server, and checks the user or the error that comes back. The sign-in client hands out an id
 * token, a Credential wraps it, and Auth uses it to sign in or to link; a phone code goes the same
 * way once read from the server's outbox. Sign-in settings are shared by the whole process, so the
 * fixture resets them around each test. A new client folder makes the same process act as another
 * device.
 */
#include <gtest/gtest.h>

#include "Support/LiveServer.h"

#include "Backend/ServiceSettings.h"
#include "Platform/Backend/Auth.h"
#include "Platform/Backend/BackendApp.h"
#include "Platform/Backend/BackendError.h"
#include "Platform/Backend/Functions.h"
#include "Platform/Backend/PhoneAuthProvider.h"
#include "Platform/SignIn/SignInClient.h"
#include "Platform/SignIn/SignInError.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace Platform::Backend;
using EngineTest::AwaitTask;
using EngineTest::FailureOf;
using Platform::SignIn::SignInClient;
using Platform::SignIn::SignInSettings;

namespace {

constexpr const char* Phone = "+15551234567";

// What a phone verification answered, collected from the worker thread.
struct PhoneAnswers {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<std::string> calls;
    std::string verificationId;
    // Drops to false for good at the first callback that runs on the test's own thread.
    bool onWorker = true;

    // Gives four callbacks that all record through note. They keep a pointer to this object, so it
    // must outlive them; the caller passes its own thread id so that the worker can be told apart
    // from it.
    PhoneVerificationListener Listener(std::thread::id mainThread)
    {
        const auto note = [this, mainThread](const std::string& call, const std::string& id) {
            std::lock_guard lock(mutex);
            calls.push_back(call);
            // Completed and failed answers carry no id, so an earlier one stays.
            verificationId = id.empty() ? verificationId : id;
            onWorker = onWorker && std::this_thread::get_id() != mainThread;
            changed.notify_all();
        };
        PhoneVerificationListener listener;
        listener.VerificationCompleted = [note](const Credential&) { note("completed", ""); };
        listener.VerificationFailed = [note](const std::string& error) { note("failed: " + error, ""); };
        listener.CodeSent = [note](const std::string& id, const ForceResendingToken&) { note("sent", id); };
        listener.CodeAutoRetrievalTimeOut = [note](const std::string& id) { note("timeout", id); };
        return listener;
    }

    // Bounded: the answers come over loopback.
    bool WaitFor(std::size_t count)
    {
        // The count is tested before the first wait, so answers that came early are seen; after
        // ten seconds without enough of them the result is false.
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, std::chrono::seconds(10), [&] { return calls.size() >= count; });
    }
};

class PlatformIdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears what another test in this process may have left; the configuration must then be
        // set again, as a sign-in throws without one.
        SignInClient::Reset();
        SignInClient::SetConfiguration({Kelvaro::Backend::ServiceSettings::Get().webClientId, false, false, true});
    }
    void TearDown() override { SignInClient::Reset(); }

    // A member, so each test gets its own server, constructed before SetUp and destroyed after
    // TearDown.
    EngineTest::LiveServer server;

    // Asked for anew at each use, so a call after NewInstall does not go through an instance held
    // from before.
    static Auth Client() { return Auth::DefaultInstance(); }

    // A fresh install of the game: its own client folder, nobody signed in.
    void NewInstall(const std::string& name)
    {
        std::filesystem::create_directories(server.Folder() / name);
        // Only the folder changes; the address is the same server, so accounts made by the earlier
        // install can still be found.
        BackendApp::Configure(server.BaseUrl(), server.Folder() / name);
    }

    // Signs in as the numbered account and returns its id token. It replaces the answer settings
    // but not the configuration, so the token is made for the client id last set. An absent
    // account or token throws from value() and fails the test.
    static std::string PlatformIdToken(std::size_t account)
    {
        SignInSettings settings;
        settings.answer = SignInSettings::Answer::PickAccount;
        settings.pickedAccount = account;
        SignInClient::Configure(settings);
        const std::optional<Platform::SignIn::SignInAccount> signedIn = AwaitTask(SignInClient::DefaultInstance().SignInAsync());
        return signedIn.value().IdToken.value();
    }


    // Asks for a code and blocks until the first answer. A refusal is an answer too and leaves the
    // id empty; if no answer comes in time the test is marked failed but goes on.
    std::string SendCode(PhoneAnswers& answers, std::int64_t timeoutMs = 60000)
    {
        PhoneAuthProvider::GetInstance(Client()).VerifyPhoneNumber({Phone, timeoutMs, std::nullopt}, answers.Listener(std::this_thread::get_id()));
        EXPECT_TRUE(answers.WaitFor(1));
        // With a short time-out the second answer may be arriving by now, so the id is copied
        // under the lock.
        std::lock_guard lock(answers.mutex);
        return answers.verificationId;
    }
};

} // namespace

TEST_F(PlatformIdentityTest, APlatformAccountLinksToTheAnonymousPlayerAndRecoversItOnAnotherInstall)
{
    const User anonymous = AwaitTask(Client().SignInAnonymouslyAsync());
    const User linked = AwaitTask(Client().LinkWithCredentialAsync(Credential::Platform(PlatformIdToken(0), std::nullopt)));
    EXPECT_EQ(linked.UserId, anonymous.UserId);
    EXPECT_FALSE(linked.IsAnonymous);
    EXPECT_EQ(linked.Email, "player.one@example.com");
    EXPECT_EQ(linked.DisplayName, "Player One");

    NewInstall("second");
    AwaitTask(Client().SignInAnonymouslyAsync());
    const BackendError inUse = FailureOf(Client().LinkWithCredentialAsync(Credential::Platform(PlatformIdToken(0), std::nullopt)));
    EXPECT_EQ(inUse.Status(), "ALREADY_EXISTS");
    EXPECT_NE(std::string(inUse.what()).find("already associated with a different user"), std::string::npos) << inUse.what();

    // Signing in, unlike linking, switches to the owner of the platform account and so gets the
    // first install's player back.
    const User recovered = AwaitTask(Client().SignInWithCredentialAsync(Credential::Platform(PlatformIdToken(0), std::nullopt)));
    EXPECT_EQ(recovered.UserId, anonymous.UserId);
    EXPECT_FALSE(recovered.IsAnonymous);
}

TEST_F(PlatformIdentityTest, APlatformAccountNeverSeenSignsInToANewAccountOfItsOwn)
{
    const User first = AwaitTask(Client().SignInWithCredentialAsync(Credential::Platform(PlatformIdToken(1), std::nullopt)));
    EXPECT_FALSE(first.IsAnonymous);
    NewInstall("second");
    EXPECT_EQ(AwaitTask(Client().SignInWithCredentialAsync(Credential::Platform(PlatformIdToken(1), std::nullopt))).UserId, first.UserId);
}

TEST_F(PlatformIdentityTest, ForgedExpiredOrForeignTokensAreRefused)
{
    const std::string token = PlatformIdToken(0);
    std::string forged = token;
    // Changes one character in the middle and picks B where A already stands, so the token is sure
    // to differ from the one issued.
    forged[forged.size() / 2] = forged[forged.size() / 2] == 'A' ? 'B' : 'A';
    EXPECT_EQ(FailureOf(Client().SignInWithCredentialAsync(Credential::Platform(forged, std::nullopt))).Status(), "UNAUTHENTICATED");
    EXPECT_EQ(FailureOf(Client().SignInWithCredentialAsync(Credential::Platform(std::nullopt, std::nullopt))).Status(), "UNAUTHENTICATED");

    // The next token is whole and fresh but made for a client the server does not expect.
    SignInClient::SetConfiguration({"another-web-client", false, false, true});
    const std::string foreign = PlatformIdToken(0);
    EXPECT_EQ(FailureOf(Client().SignInWithCredentialAsync(Credential::Platform(foreign, std::nullopt))).Status(), "UNAUTHENTICATED");

    // One second past an hour. This token was taken before the client id changed, so its age is
    // what gets it refused.
    server.AdvanceSeconds(3601);
    EXPECT_EQ(FailureOf(Client().SignInWithCredentialAsync(Credential::Platform(token, std::nullopt))).Status(), "UNAUTHENTICATED");
    EXPECT_FALSE(Client().CurrentUser());
}

TEST_F(PlatformIdentityTest, TheSignInPluginFaultsWithTheReasonWhenCancelledOrFailing)
{
    SignInSettings settings;
    settings.answer = SignInSettings::Answer::Cancel;
    SignInClient::Configure(settings);
    try {
        AwaitTask(SignInClient::DefaultInstance().SignInAsync());
        ADD_FAILURE() << "a cancelled sign-in gave an account";
    } catch (const Platform::SignIn::SignInError& error) {
        EXPECT_EQ(error.GetStatus(), Platform::SignIn::SignInError::Status::Canceled);
    }
    // Drops the configuration from SetUp too, so the next sign-in fails for want of one.
    SignInClient::Reset();
    EXPECT_THROW(AwaitTask(SignInClient::DefaultInstance().SignInAsync()), Platform::SignIn::SignInError) << "not configured";
    EXPECT_THROW(SignInClient::SetConfiguration({"", false, false, true}), Platform::SignIn::SignInError);
}

TEST_F(PlatformIdentityTest, APhoneCodeFromTheOutboxLinksTheNumberAndIsUsedOnce)
{
    const User anonymous = AwaitTask(Client().SignInAnonymouslyAsync());
    PhoneAnswers answers;
    const std::string verificationId = SendCode(answers);
    {
        std::lock_guard lock(answers.mutex);
        EXPECT_EQ(answers.calls, std::vector<std::string>{"sent"});
        EXPECT_TRUE(answers.onWorker);
    }
    const std::string code = server.LatestSmsCode(Phone);
    ASSERT_EQ(code.size(), 6u);

    // Falls back to 111111 when the code happens to be 000000, so the guess is wrong whatever was
    // sent.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    const BackendError refused = FailureOf(Client().LinkWithCredentialAsync(PhoneAuthProvider::GetCredential(verificationId, wrong)));
    EXPECT_EQ(refused.Status(), "INVALID_ARGUMENT");
    EXPECT_STREQ(refused.what(), "the SMS code is wrong (INVALID_ARGUMENT)");

    const User linked = AwaitTask(Client().LinkWithCredentialAsync(PhoneAuthProvider::GetCredential(verificationId, code)));
    EXPECT_EQ(linked.UserId, anonymous.UserId);
    EXPECT_FALSE(linked.IsAnonymous);
    EXPECT_EQ(FailureOf(Client().LinkWithCredentialAsync(PhoneAuthProvider::GetCredential(verificationId, code))).Status(), "INVALID_ARGUMENT")
        << "a used code";

    NewInstall("second");
    AwaitTask(Client().SignInAnonymouslyAsync());
    PhoneAnswers again;
    const std::string secondId = SendCode(again);
    const std::string secondCode = server.LatestSmsCode(Phone);
    const BackendError taken = FailureOf(Client().LinkWithCredentialAsync(PhoneAuthProvider::GetCredential(secondId, secondCode)));
    EXPECT_NE(std::string(taken.what()).find("already in use"), std::string::npos) << taken.what();
    EXPECT_EQ(AwaitTask(Client().SignInWithCredentialAsync(PhoneAuthProvider::GetCredential(secondId, secondCode))).UserId, anonymous.UserId)
        << "a link refused as taken leaves the code for the sign-in";
}

TEST_F(PlatformIdentityTest, APhoneCodeEndsAfterTenMinutesOrFiveWrongTries)
{
    PhoneAnswers answers;
    const std::string expiring = SendCode(answers);
    // Ten minutes and one second after the code was sent, just past its life.
    server.AdvanceSeconds(601);
    const std::string late = server.LatestSmsCode(Phone);
    EXPECT_NE(std::string(FailureOf(Client().SignInWithCredentialAsync(PhoneAuthProvider::GetCredential(expiring, late))).what()).find("expired"),
        std::string::npos);

    PhoneAnswers fresh;
    const std::string guessed = SendCode(fresh);
    const std::string code = server.LatestSmsCode(Phone);
    const std::string wrong = code == "000000" ? "111111" : "000000";
    // Spends the five tries; the sixth, with the right code, must then fail just as a wrong one
    // does.
    for (int attempt = 0; attempt < 5; ++attempt) {
        FailureOf(Client().SignInWithCredentialAsync(PhoneAuthProvider::GetCredential(guessed, wrong)));
    }
    EXPECT_EQ(FailureOf(Client().SignInWithCredentialAsync(PhoneAuthProvider::GetCredential(guessed, code))).Status(), "INVALID_ARGUMENT");
    EXPECT_FALSE(Client().CurrentUser());
}

TEST_F(PlatformIdentityTest, AVerificationAnswersOnTheWorkerWithAFailureOrTheCodeAndItsTimeOut)
{
    PhoneAnswers bad;
    PhoneAuthProvider::GetInstance(Client()).VerifyPhoneNumber({"555-1234", 60000, std::nullopt}, bad.Listener(std::this_thread::get_id()));
    ASSERT_TRUE(bad.WaitFor(1));
    EXPECT_EQ(bad.calls.front().rfind("failed: the phone number must be in E.164 form", 0), 0u) << bad.calls.front();
    EXPECT_TRUE(server.LatestSmsCode("555-1234").empty());

    PhoneAnswers answers;
    // 30 ms brings the time-out soon after the code is sent, well inside the ten seconds WaitFor
    // allows.
    const std::string id = SendCode(answers, 30);
    ASSERT_TRUE(answers.WaitFor(2));
    std::lock_guard lock(answers.mutex);
    EXPECT_EQ(answers.calls, (std::vector<std::string>{"sent", "timeout"}));
    EXPECT_EQ(answers.verificationId, id);
    EXPECT_TRUE(answers.onWorker);
}

TEST_F(PlatformIdentityTest, ReferralRedemptionCreditsAFirstValidInviteOnce)
{
    const User inviter = AwaitTask(Client().SignInAnonymouslyAsync());
    NewInstall("invitee");
    const User invitee = AwaitTask(Client().SignInAnonymouslyAsync());
    // The call runs as the signed-in user, here the invitee, so only the referrer text is passed.
    const auto redeem = [](const std::string& referrer) {
        return AwaitTask(Functions::ForRegion("us-central1").CallAsync("redeemReferral", {{"referrer", referrer}}));
    };
    struct Case {
        std::string referrer;
        bool success;
    };
    // The order matters: refused texts come first to show that they do not spend the one
    // redemption, then the valid one, then the same inviter again, refused because the first was
    // counted. %26 is an encoded &, so the valid case also shows the code being found inside a
    // longer referrer.
    const std::vector<Case> cases = {
        {"utm_source=share", false},
        {"ref_", false},
        {"ref_   ", false},
        {"ref_" + invitee.UserId, false},
        {"ref_nobody0000000000000000000", false},
        {"utm_source=share%26ref_" + inviter.UserId, true},
        {"ref_" + inviter.UserId, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(redeem(c.referrer).IsTrueAt("success"), c.success) << c.referrer;
    }
    // The reward waits until the invitee has earned something: 100 comes from this mission and the
    // other 250 from the referral.
    AwaitTask(Functions::ForRegion("us-central1").CallAsync("syncTokenEarn", {{"reason", "mission"}, {"amount", 100}, {"clientNonce", "0123456789abcdef"}}));
    EXPECT_EQ(AwaitTask(Functions::ForRegion("us-central1").CallAsync("getUserState", {})).Find("tokenBalance")->AsInteger(), 100 + 250)
        << "paid once the invitee has played";
}
