/*
 * Tests linking a platform account to a player, recovering that player on another device, and the
 * bridge that fetches the tokens. The bridge asks the sign-in client for an account and gives back
 * tokens or nothing. AuthManager first tries to link those tokens to the current player, and signs
 * in with them when the server's status says that the account already belongs to someone. Two
 * tests cover the helpers behind that choice, which read chains of errors. The client's settings
 * and the bridge's client id are process-wide and have to be reset between tests.
 */
#include <gtest/gtest.h>

#include "Support/LiveBackendFixture.h"

#include "Backend/AuthManager.h"
#include "Backend/BackendInit.h"
#include "Backend/PlatformSignInBridge.h"
#include "Platform/Backend/BackendApp.h"
#include "Platform/Backend/BackendError.h"
#include "Platform/SignIn/AccountChooser.h"
#include "Platform/SignIn/SignInClient.h"

#include <stdexcept>

using Kelvaro::Backend::AuthManager;
using Kelvaro::Backend::PlatformSignInBridge;
using Platform::Backend::BackendError;
using Platform::Backend::User;
using Platform::SignIn::SignInClient;
using Platform::SignIn::SignInSettings;

namespace {

class PlatformAccountTest : public EngineTest::LiveBackendFixture {
protected:
    // Both classes keep static state. Without the reset, the answer set by one test, or the client
    // id the plugin was first configured with, would carry over into the next.
    void ResetProcessState() override
    {
        SignInClient::Reset();
        PlatformSignInBridge::ResetForTests();
    }

    // Sets how the sign-in client answers from here on, until the next call. The account index
    // goes with PickAccount; the other answers are used without one.
    static void Answer(SignInSettings::Answer answer, std::size_t account = 0)
    {
        SignInSettings settings;
        settings.answer = answer;
        settings.pickedAccount = account;
        SignInClient::Configure(settings);
    }


    // Another device: a new client folder and a new run of the account manager.
    void NewInstall(const std::string& name)
    {
        // The old manager is destroyed and a frame is run, so that it and its signed-in player are
        // gone before the initialisation state is reset.
        Engine::Object::Destroy(AuthManager::Instance()->GetGameObject());
        Frames(1);
        Kelvaro::Backend::BackendInit::ResetForTests();
        std::filesystem::create_directories(server->Folder() / name);
        // The server address stays and the client folder changes. The server still knows the
        // earlier accounts, but the client finds no stored session and starts as a new anonymous
        // player.
        Platform::Backend::BackendApp::Configure(server->BaseUrl(), server->Folder() / name);
    }

    std::optional<PlatformSignInBridge::Tokens> BridgeSignIn() { return FramesUntilDone(PlatformSignInBridge::SignInAsync()); }

    // Fetches new tokens on each call. value() throws when the bridge gave none, so a wrong answer
    // setting shows up here and not as a failed link.
    User LinkOrSignIn(const Engine::Ref<AuthManager>& auth)
    {
        const std::optional<PlatformSignInBridge::Tokens> tokens = BridgeSignIn();
        return FramesUntilDone(auth->LinkOrSignInPlatformAsync(tokens.value().first, tokens.value().second));
    }

    // Makes an error without a server status, which sets it apart from those built by refused in
    // the test on link failures.
    static std::exception_ptr Error(const std::string& message) { return std::make_exception_ptr(BackendError("AuthError", message)); }
};

} // namespace

TEST_F(PlatformAccountTest, TheErrorChainFlattensDepthFirstWithEveryInnerErrorOfAnAggregate)
{
    const std::exception_ptr first = std::make_exception_ptr(BackendError("AuthError", "link refused", {}, {Error("first cause")}));
    const std::exception_ptr second = std::make_exception_ptr(BackendError("NetworkError", "network error: reset", {}, {std::make_exception_ptr(std::runtime_error("socket"))}));
    const std::exception_ptr aggregate = std::make_exception_ptr(BackendError::Aggregate({first, second}));
    // Depth first means that each member is followed by its own cause before the next member
    // begins: first, its cause, second, its cause. An exception that is no BackendError appears
    // under the plain name Exception.
    EXPECT_EQ(AuthManager::FlattenExceptionMessage(aggregate),
        "AggregateError: one or more errors occurred | AuthError: link refused | AuthError: first cause | NetworkError: network error: reset | "
        "Exception: socket");
    EXPECT_EQ(AuthManager::FlattenExceptionMessage(nullptr), "");
}

// The server's status decides, never the wording of its message.
TEST_F(PlatformAccountTest, ALinkFailureCountsAsInUseOnlyOnTheServersAlreadyExistsStatus)
{
    struct Case {
        std::exception_ptr error;
        bool inUse;
    };
    const auto refused = [](const std::string& message, const std::string& status) {
        return std::make_exception_ptr(BackendError("AuthError", message, status));
    };
    // The rows set wording against status. The second has the status with unfamiliar words and
    // counts, while the fourth has the familiar words without the status and does not. In the
    // third the status sits in the second member of an aggregate, so the search has to go past the
    // first. A null error is accepted and gives false.
    const std::vector<Case> cases = {
        {refused("this credential is already associated with a different user account (ALREADY_EXISTS)", "ALREADY_EXISTS"), true},
        {refused("reworded: somebody else has it", "ALREADY_EXISTS"), true},
        {std::make_exception_ptr(BackendError::Aggregate({Error("outer"), refused("held elsewhere", "ALREADY_EXISTS")})), true},
        {Error("This credential is already associated with a different user account."), false},
        {refused("the account is linked to another platform account", "FAILED_PRECONDITION"), false},
        {Error("network error: connection refused"), false},
        {nullptr, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AuthManager::IsCredentialAlreadyInUse(c.error), c.inUse) << AuthManager::FlattenExceptionMessage(c.error);
    }
}

TEST_F(PlatformAccountTest, APhoneVerifiedPlayerLinksThePlatformAccountAndKeepsTheirAccount)
{
    Answer(SignInSettings::Answer::PickAccount, 0);
    const Engine::Ref<AuthManager> auth = StartSignedIn();
    const std::string uid = auth->CurrentUser()->UserId;
    // Linking a phone makes the account non-anonymous first. This covers the case where a link has
    // to be tried for a player who already has a permanent account, because going straight to a
    // sign-in could move them to another one.
    FramesUntilDone(auth->SendPhoneVerificationAsync("+15551234567"));
    FramesUntilDone(auth->LinkPhoneCredentialAsync("", server->LatestSmsCode("+15551234567")));
    ASSERT_FALSE(auth->CurrentUser()->IsAnonymous);

    EXPECT_EQ(LinkOrSignIn(auth).UserId, uid);
    EXPECT_EQ(auth->CurrentUser()->UserId, uid);
    // The log names the signed-in account here and the anonymous account in the next test, so the
    // line shows which kind of player was linked.
    EXPECT_TRUE(LogContains("[AuthManager] Platform credential linked to the signed-in account · uid=" + uid));
    EXPECT_FALSE(LogContains("[AuthManager] Signed in with platform account"));
}

TEST_F(PlatformAccountTest, TheAnonymousPlayerLinksAPlatformAccountAndAnotherDeviceRecoversIt)
{
    Answer(SignInSettings::Answer::PickAccount, 0);
    Engine::Ref<AuthManager> auth = StartSignedIn();
    const std::string anonymousUid = auth->CurrentUser()->UserId;
    const User linked = LinkOrSignIn(auth);
    EXPECT_EQ(linked.UserId, anonymousUid);
    EXPECT_FALSE(auth->CurrentUser()->IsAnonymous);
    EXPECT_TRUE(LogContains("[AuthManager] Platform credential linked to anonymous account · uid=" + anonymousUid));
    EXPECT_FALSE(LogContains("[AuthManager] Signed in with platform account"));

    // The second device begins with its own anonymous player. Linking is then refused, as the
    // first player already holds account 0, and the fallback sign-in returns that first player and
    // abandons the new one.
    NewInstall("second-device");
    auth = StartSignedIn();
    const std::string abandoned = auth->CurrentUser()->UserId;
    ASSERT_NE(abandoned, anonymousUid);
    EXPECT_EQ(LinkOrSignIn(auth).UserId, anonymousUid);
    // This line carries the flattened error in lower case, unlike the direct output of
    // FlattenExceptionMessage, so the expected text has to be in lower case too.
    EXPECT_TRUE(LogContains("[AuthManager] Platform link failed (cred-already-in-use) — falling back to sign-in to recover existing account · "
                            "autherror: this credential is already associated with a different user account"));
    EXPECT_TRUE(LogContains("[AuthManager] Signed in with platform account · uid=" + anonymousUid));

    EXPECT_EQ(LinkOrSignIn(auth).UserId, anonymousUid) << "a linked player tapping again stays on the account";
    // The count covers both attempts on the second device. The repeated tap added no warning, so
    // it did not pass through the refused link again.
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Warning, "cred-already-in-use"), 1u);
}

TEST_F(PlatformAccountTest, AnUnexpectedLinkFailureReachesTheCallerWithoutASignIn)
{
    Answer(SignInSettings::Answer::PickAccount, 1);
    Engine::Ref<AuthManager> auth = StartSignedIn();
    const std::optional<PlatformSignInBridge::Tokens> tokens = BridgeSignIn();
    // The tokens are fetched while the server is still up and the server is destroyed before the
    // link, so the link is the call that meets the dead connection.
    server.reset();
    const Engine::Task<User> link = auth->LinkOrSignInPlatformAsync(tokens->first, tokens->second);
    // Polling leaves the result untouched, so the failure is rethrown inside EXPECT_THROW.
    FramesUntil([&] { return link.IsCompleted(); });
    EXPECT_THROW(link.GetResult(), BackendError);
    EXPECT_TRUE(LogContains("[AuthManager] Platform link failed unexpectedly: networkerror: network error"));
    // A network error does not carry the already-exists status, so no sign-in is tried and the
    // player stays the anonymous one.
    EXPECT_TRUE(auth->CurrentUser()->IsAnonymous);
}

TEST_F(PlatformAccountTest, WithoutTheBackendEveryPlatformCallFailsAsNotInitialized)
{
    Platform::Backend::BackendApp::Configure({}, {});
    AuthManager::AutoBootstrap();
    FramesUntil([&] { return LogContains("[AuthManager] Backend deps not available"); });
    // The call returns normally and the failure sits in the task, so GetResult is what throws. The
    // second token may be absent.
    const Engine::Task<User> link = AuthManager::Instance()->LinkOrSignInPlatformAsync("token", std::nullopt);
    try {
        link.GetResult();
        ADD_FAILURE() << "the link did not fail";
    } catch (const std::logic_error& error) {
        EXPECT_STREQ(error.what(), "AuthManager not initialized");
    }
    // Without a backend a sign-out does not fail like the link; its task is complete on return.
    EXPECT_TRUE(AuthManager::Instance()->SignOutAsync().IsCompleted());
}

TEST_F(PlatformAccountTest, TheBridgeTurnsAMissingClientIdACancelAndAFailureIntoNoResultWithOneLine)
{
    PlatformSignInBridge::SetWebClientId("");
    // An empty client id stops the bridge before it configures the plugin, which is why
    // Configuration is still unset on the next line.
    EXPECT_FALSE(BridgeSignIn());
    EXPECT_FALSE(SignInClient::Configuration()) << "the plugin is not touched";
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Error, "[PlatformSignInBridge] WebClientId is empty — set it in code or via SetWebClientId()."), 1u);

    // The reset brings back a usable client id; otherwise the next calls would stop at the empty
    // one and not reach the client's answer.
    PlatformSignInBridge::ResetForTests();
    Answer(SignInSettings::Answer::Cancel);
    EXPECT_FALSE(BridgeSignIn());
    EXPECT_TRUE(LogContains("[PlatformSignInBridge] Sign-in failed: the sign-in was cancelled"));
    // A cancel and a failure both come back as no tokens, so the log text is what tells them
    // apart.
    Answer(SignInSettings::Answer::Fail);
    EXPECT_FALSE(BridgeSignIn());
    EXPECT_TRUE(LogContains("[PlatformSignInBridge] Sign-in failed: the platform sign-in service is not available"));
}

TEST_F(PlatformAccountTest, TheBridgeConfiguresThePluginOnceWithTheFirstClientId)
{
    Answer(SignInSettings::Answer::PickAccount);
    const std::optional<PlatformSignInBridge::Tokens> tokens = BridgeSignIn();
    ASSERT_TRUE(tokens);
    EXPECT_FALSE(tokens->first.value().empty());
    // The second token stays unset. The linking tests pass the pair on as it is, so AuthManager
    // has to accept that.
    EXPECT_FALSE(tokens->second);
    // The id is copied so that it can be compared after the second sign-in.
    const std::string configured = SignInClient::Configuration()->WebClientId;
    EXPECT_EQ(configured, PlatformSignInBridge::WebClientId());
    EXPECT_TRUE(SignInClient::Configuration()->RequestIdToken);

    PlatformSignInBridge::SetWebClientId("another-client");
    EXPECT_TRUE(BridgeSignIn());
    // The second sign-in succeeds but keeps the first id, so a client id has to be set before the
    // first sign-in to take effect.
    EXPECT_EQ(SignInClient::Configuration()->WebClientId, configured);
}

TEST_F(PlatformAccountTest, TheAccountChooserShowsTheAccountsAndAnswersWithTheOneTapped)
{
    Answer(SignInSettings::Answer::Chooser);
    const Engine::Task<std::optional<PlatformSignInBridge::Tokens>> signIn = PlatformSignInBridge::SignInAsync();
    // One frame is run so that the chooser is there before it is looked up by name.
    Frames(1);
    Engine::Ref<Engine::GameObject> shown = Engine::GameObject::Find(Platform::SignIn::AccountChooser::ObjectName);
    ASSERT_TRUE(shown);
    // Choose answers the open sign-in as a tap would, and frames are then run until the tokens
    // arrive.
    shown->GetComponent<Platform::SignIn::AccountChooser>()->Choose(1);
    const std::optional<PlatformSignInBridge::Tokens> tokens = FramesUntilDone(signIn);
    ASSERT_TRUE(tokens && tokens->first);
    EXPECT_FALSE(Engine::GameObject::Find(Platform::SignIn::AccountChooser::ObjectName));

    const Engine::Task<std::optional<PlatformSignInBridge::Tokens>> cancelled = PlatformSignInBridge::SignInAsync();
    Frames(1);
    // Destroying the chooser has to settle the waiting task, or the caller would wait for an
    // answer that can no longer come.
    Engine::Object::Destroy(Engine::GameObject::Find(Platform::SignIn::AccountChooser::ObjectName));
    EXPECT_FALSE(FramesUntilDone(cancelled)) << "a chooser closed without an answer is a cancel";
}
