/*
 * Covers phone verification from the request for a code to a linked or recovered account. A send
 * stores a pending id, which a later link or sign-in combines with the SMS code; a successful link
 * uses the id up, while a failed one leaves it in place. The first test drives the provider's
 * callbacks by hand, and the others go through AuthManager, mostly against the live server with
 * the code read from its outbox. Order matters: a link or sign-in without a send before it fails
 * with a fixed message.
 */
#include <gtest/gtest.h>

#include "Support/LiveBackendFixture.h"

#include "Backend/AuthManager.h"
#include "Backend/PendingPhoneVerification.h"
#include "Backend/PhoneVerificationCallbacks.h"
#include "Backend/UserService.h"
#include "Platform/Backend/BackendApp.h"
#include "Platform/Backend/BackendError.h"

#include <functional>
#include <stdexcept>
#include <thread>

using Kelvaro::Backend::AuthManager;
using Kelvaro::Backend::PendingPhoneVerification;
using Kelvaro::Backend::PhoneVerificationCallbacks;
using Platform::Backend::ForceResendingToken;
using Platform::Backend::PhoneVerificationListener;
using Platform::Backend::User;

namespace {

constexpr const char* Phone = "+15557654321";
constexpr const char* NoPending = "No pending phone verification — call SendPhoneVerificationAsync first";

class PhoneVerificationTest : public EngineTest::LiveBackendFixture {
protected:
    // The provider's answers, each on a thread of its own as the backend's worker would call them.
    static void OnAnotherThread(const std::function<void()>& callback)
    {
        // Joining at once keeps the callbacks in a fixed order, although each still arrives on a
        // thread other than the test's.
        std::thread worker(callback);
        worker.join();
    }

    // The send has to complete before the outbox is read. The latest code is taken because one
    // test sends two codes to the same number, and the first would no longer fit the pending id.
    std::string SendCode(const Engine::Ref<AuthManager>& auth, const std::string& phone = Phone)
    {
        FramesUntilDone(auth->SendPhoneVerificationAsync(phone));
        return server->LatestSmsCode(phone);
    }

    // GetResult rethrows the task's failure, so the message is obtained by catching it. The task
    // must already be complete. The fixed text for success turns a missing failure into a readable
    // mismatch.
    template <class T>
    static std::string FailureText(const Engine::Task<T>& task)
    {
        try {
            task.GetResult();
        } catch (const std::exception& error) {
            return error.what();
        }
        return "(no failure)";
    }

    // Polls for completion without touching the result, so that the failure surfaces in
    // FailureText, where it is caught.
    template <class T>
    std::string FailureOnceDone(const Engine::Task<T>& task)
    {
        FramesUntil([&] { return task.IsCompleted(); });
        return FailureText(task);
    }
};

} // namespace

TEST_F(PhoneVerificationTest, TheFirstDecidingCallbackDecidesTheSendAndLaterOnesStillStoreTheirId)
{
    struct Step {
        enum Kind { Completed, Failed, Sent, TimedOut } kind;
        std::string text;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
        // Empty: the send succeeds; "pending": it has not completed.
        std::string failure;
        // The id held after the last step, or nullopt when no callback brought one.
        std::optional<std::string> pendingId;
    };
    // The outcome of the send and the stored id are settled separately. In the third row the
    // failure has decided the task, so the late code cannot turn it into a success, yet id-3 is
    // kept. In the fourth the time-out replaces id-4 with id-5 while the send stays successful.
    const std::vector<Case> cases = {
        {"code sent", {{Step::Sent, "id-1"}}, "", "id-1"},
        {"time-out alone", {{Step::TimedOut, "id-2"}}, "", "id-2"},
        {"failure, then a late code", {{Step::Failed, "quota exceeded"}, {Step::Sent, "id-3"}}, "quota exceeded", "id-3"},
        {"code, then time-out", {{Step::Sent, "id-4"}, {Step::TimedOut, "id-5"}}, "", "id-5"},
        {"completed by itself", {{Step::Completed, ""}}, "pending", std::nullopt},
    };
    for (const Case& c : cases) {
        // Each row gets its own id holder and task source, as a task that is already settled would
        // hide the outcome of the next row.
        auto pending = std::make_shared<PendingPhoneVerification>();
        Engine::TaskCompletionSource<void> sent;
        const PhoneVerificationListener listener = PhoneVerificationCallbacks::For(pending, sent);
        for (const Step& step : c.steps) {
            // Capturing by reference works because OnAnotherThread joins the thread before it
            // returns.
            OnAnotherThread([&] {
                switch (step.kind) {
                case Step::Completed: listener.VerificationCompleted(Platform::Backend::Credential::Phone("auto", "000000")); break;
                case Step::Failed: listener.VerificationFailed(step.text); break;
                case Step::Sent: listener.CodeSent(step.text, ForceResendingToken{}); break;
                case Step::TimedOut: listener.CodeAutoRetrievalTimeOut(step.text); break;
                }
            });
        }
        const Engine::Task<void> task = sent.GetTask();
        if (c.failure == "pending") {
            EXPECT_FALSE(task.IsCompleted()) << c.what;
        } else {
            ASSERT_TRUE(task.IsCompleted()) << c.what;
            EXPECT_EQ(c.failure.empty() ? "(no failure)" : c.failure, FailureText(task)) << c.what;
        }
        EXPECT_EQ(pending->Get(), c.pendingId) << c.what;
    }
    // Rows one, three and four deliver a code, which makes 3 lines. The time-outs add none, and
    // the line is written even when a failure came first.
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[AuthManager] OTP sent"), 3u);
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Error, "[AuthManager] phone verify failed: quota exceeded"), 1u);
    EXPECT_TRUE(LogContains("[AuthManager] phone verifyCompleted callback fired (cred ready, awaiting OTP entry to link)"));
}

TEST_F(PhoneVerificationTest, APlayerLinksTheNumberWithTheCodeFromTheOutboxAndMarksTheirDocument)
{
    const Engine::Ref<AuthManager> auth = StartSignedIn();
    const std::string uid = auth->CurrentUser()->UserId;
    const std::string code = SendCode(auth);
    ASSERT_EQ(code.size(), 6u);
    EXPECT_TRUE(LogContains("[AuthManager] OTP sent"));

    // The second choice keeps the code wrong in case the server happened to draw 000000.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    EXPECT_NE(FailureOnceDone(auth->LinkPhoneCredentialAsync("", wrong)).find("the SMS code is wrong"), std::string::npos);
    // An empty first argument makes the link use the pending id stored by the send.
    const User linked = FramesUntilDone(auth->LinkPhoneCredentialAsync("", code));
    EXPECT_EQ(linked.UserId, uid) << "a failed link keeps the pending id for the next try";
    // The successful link has used up the pending id, so both routes now report that nothing is
    // pending, although the code is the same.
    EXPECT_EQ(FailureOnceDone(auth->LinkPhoneCredentialAsync("", code)), NoPending);
    EXPECT_EQ(FailureOnceDone(auth->VerifyPhoneOtpAsync(code)), NoPending);

    auto& users = Kelvaro::Backend::UserService::Instance();
    FramesUntilDone(users.GetOrCreateUserAsync(uid, "", ""));
    EXPECT_TRUE(FramesUntilDone(users.SetPhoneVerifiedAsync(uid, Phone)));
    // The document is fetched again to see the flag on it, beyond the success that the update
    // reported.
    EXPECT_TRUE(FramesUntilDone(users.GetOrCreateUserAsync(uid, "", "")).PhoneVerified);
}

TEST_F(PhoneVerificationTest, ANumberOfAnotherAccountFallsBackToASignInWithTheSameCode)
{
    Engine::Ref<AuthManager> auth = StartSignedIn();
    const std::string owner = auth->CurrentUser()->UserId;
    FramesUntilDone(auth->LinkPhoneCredentialAsync("", SendCode(auth)));

    // Signing out and in again gives a different anonymous account, so the number now belongs to
    // somebody else.
    FramesUntilDone(auth->SignOutAsync());
    FramesUntilDone(Platform::Backend::Auth::DefaultInstance().SignInAnonymouslyAsync());
    const std::string code = SendCode(auth);
    EXPECT_NE(FailureOnceDone(auth->LinkPhoneCredentialAsync("", code)).find("already in use"), std::string::npos);
    // The refused link leaves the pending id and the code usable, so the sign-in needs no second
    // SMS. It leads to the number's owner and leaves the new anonymous account behind.
    EXPECT_EQ(FramesUntilDone(auth->VerifyPhoneOtpAsync(code)).UserId, owner);
    EXPECT_EQ(auth->CurrentUser()->UserId, owner);
}

TEST_F(PhoneVerificationTest, MissingPrerequisitesFailWithTheirMessages)
{
    const Engine::Ref<AuthManager> auth = StartSignedIn();
    EXPECT_EQ(FailureOnceDone(auth->LinkPhoneCredentialAsync("", "123456")), NoPending);
    EXPECT_EQ(FailureOnceDone(auth->VerifyPhoneOtpAsync("123456")), NoPending);
    // The number lacks the leading plus and country code, so the send fails on its form. rfind
    // from position 0 compares just the start of the message.
    EXPECT_EQ(FailureOnceDone(auth->SendPhoneVerificationAsync("5551234")).rfind("the phone number must be in E.164 form", 0), 0u);
    EXPECT_TRUE(LogContains("[AuthManager] phone verify failed: the phone number must be in E.164 form"));

    FramesUntilDone(auth->SignOutAsync());
    // An id is passed here so that the check for a pending verification cannot answer first and
    // hide the missing user.
    EXPECT_EQ(FailureOnceDone(auth->LinkPhoneCredentialAsync("some-id", "123456")), "No current user to link");
}

TEST_F(PhoneVerificationTest, WithoutTheBackendTheSendThrowsAtTheCall)
{
    Platform::Backend::BackendApp::Configure({}, {});
    AuthManager::AutoBootstrap();
    // Waiting for this line makes sure the bootstrap has given up, so the calls below meet a
    // manager without a backend.
    FramesUntil([&] { return LogContains("[AuthManager] Backend deps not available"); });
    try {
        // The send throws before it returns a task, so the failure is caught around the call
        // itself. VerifyPhoneOtpAsync, below, reports the same condition through its task instead.
        AuthManager::Instance()->SendPhoneVerificationAsync(Phone).Forget();
        ADD_FAILURE() << "the send did not throw";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "AuthManager not initialized");
    }
    EXPECT_EQ(FailureOnceDone(AuthManager::Instance()->VerifyPhoneOtpAsync("123456")), "AuthManager not initialized");
}
