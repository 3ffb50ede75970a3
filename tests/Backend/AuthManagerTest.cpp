/*
 * Runs the account manager's start-up against a live local server and judges it by the engine log,
 * the current user and the stored session. AutoBootstrap starts the work, and pumping frames lets
 * it go on: first the shared dependency check, then restoring the saved account or signing in
 * anonymously. The log is kept across relaunches within a test, so counts cover the launches so
 * far, and a wait has to look for a new line rather than an old one.
 */
#include <gtest/gtest.h>

#include "Support/LiveBackendFixture.h"

#include "Backend/AuthManager.h"
#include "Backend/BackendInit.h"
#include "Backend/TokenLedgerSync.h"
#include "Engine/Loop/PlayerNotices.h"
#include "Engine/Objects/GameObject.h"
#include "Platform/Backend/BackendApp.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <thread>

using Kelvaro::Backend::AuthManager;
using Kelvaro::Backend::BackendInit;
using Kelvaro::Backend::TokenLedgerSync;

namespace {

class AuthManagerTest : public EngineTest::LiveBackendFixture {
protected:
    // Until the start-up's last line: ready, or one of its failures.
    void StartAndWaitForTheEnd()
    {
        // Counts both kinds of ending. After one good launch the count is 1, so the next wait ends
        // at 2; looking for the ready line alone would be satisfied at once by the first launch.
        const auto endings = [&] {
            return RecordedLog().Count(Engine::LogLevel::Info, "[AuthManager] ready") + RecordedLog().Count(Engine::LogLevel::Error, "[AuthManager] ");
        };
        const std::size_t before = endings();
        AuthManager::AutoBootstrap();
        FramesUntil([&] { return endings() > before; });
    }

    // A later launch: the engine and the client start again on the same data folder and server.
    void Relaunch()
    {
        // The order matters: the old manager must be gone, which takes a frame, and the
        // single-shot dependency result must be cleared, or the next bootstrap would meet the
        // leftovers of the previous launch.
        Engine::Object::Destroy(AuthManager::Instance()->GetGameObject());
        Frames(1);
        BackendInit::ResetForTests();
        server->Restart();
    }
};

} // namespace

TEST_F(AuthManagerTest, AFirstLaunchSignsInAnonymouslyOnceAndALaterOneKeepsTheAccount)
{
    StartAndWaitForTheEnd();
    ASSERT_TRUE(AuthManager::Instance()->IsSignedIn());
    const std::string uid = AuthManager::Instance()->CurrentUser()->UserId;
    EXPECT_TRUE(LogContains("[AuthManager] no current user — signing in anonymously"));
    EXPECT_TRUE(LogContains("[AuthManager] anon sign-in OK · uid=" + uid));
    EXPECT_TRUE(LogContains("[Attribution] complete_registration · method=anonymous"));
    EXPECT_TRUE(LogContains("[AuthManager] ready · signed-in=True · anonymous=True"));

    Relaunch();
    StartAndWaitForTheEnd();
    // Still 1 after two launches, while the ready line is counted twice: the second launch
    // restored the account.
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "signing in anonymously"), 1u);
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[AuthManager] ready · signed-in=True · anonymous=True"), 2u);
    EXPECT_EQ(AuthManager::Instance()->CurrentUser()->UserId, uid);
}

TEST_F(AuthManagerTest, AnAccountThatCannotBeRestoredIsToldOnceInWordsAndANewOneIsMade)
{
    Engine::PlayerNotices::ClearForTests();
    StartAndWaitForTheEnd();
    const std::string lost = AuthManager::Instance()->CurrentUser()->UserId;
    const std::filesystem::path session = Platform::Backend::BackendApp::SessionFile(server->Folder() / "client", server->BaseUrl());
    // Both the session file and its last-good copy get a token the server will not accept; with
    // one left intact, the account could still be restored from it.
    for (const std::filesystem::path& copy : {session, std::filesystem::path(session.string() + ".last-good")}) {
        std::ofstream(copy, std::ios::trunc) << "{\"uid\": \"" << lost << "\", \"refreshToken\": \"refused\"}";
    }

    Relaunch();
    StartAndWaitForTheEnd();
    const std::string made = AuthManager::Instance()->CurrentUser()->UserId;
    EXPECT_NE(made, lost);
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Warning, "[AuthManager] the previous account could not be restored; made a new one · uid=" + made), 1u);
    const std::optional<std::string> told = Engine::PlayerNotices::Take();
    ASSERT_TRUE(told);
    EXPECT_NE(told->find("previous account could not be restored"), std::string::npos) << *told;
    // Taking a notice removes it, so an empty second take shows that there was just one.
    EXPECT_FALSE(Engine::PlayerNotices::Take());

    // The replacement account must itself survive a launch, without the notice being raised again.
    Relaunch();
    StartAndWaitForTheEnd();
    EXPECT_EQ(AuthManager::Instance()->CurrentUser()->UserId, made);
    EXPECT_FALSE(Engine::PlayerNotices::Take()) << "told once";
}

// A fresh install's first calls come before its account exists: the ledger's wait for the start-up
// sign-in, so they are answered and log no warning.
TEST_F(AuthManagerTest, LedgerCallsMadeBeforeTheFirstSignInWaitForIt)
{
    AuthManager::AutoBootstrap();
    const Engine::Task<bool> report = TokenLedgerSync::Instance().ReportEarnAsync("daily_login", 50);
    const Engine::Task<int> balance = TokenLedgerSync::Instance().FetchServerBalanceAsync();
    // Guards the premise: no frame has run since the bootstrap, so both calls were made without an
    // account.
    ASSERT_FALSE(AuthManager::Instance()->IsSignedIn());
    FramesUntil([&] { return report.IsCompleted() && balance.IsCompleted(); });
    EXPECT_TRUE(report.GetResult());
    EXPECT_GE(balance.GetResult(), 0);
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(AuthManagerTest, SignInStateChangesAreRaisedOnTheMainThread)
{
    AuthManager::AutoBootstrap();
    // Atomic because the handler might run on another thread, which is the very thing being
    // tested.
    std::atomic<int> signedIn{0};
    std::atomic<bool> onMain{false};
    const std::thread::id main = std::this_thread::get_id();
    // Added before the first frame is pumped, so the sign-in cannot be missed.
    AuthManager::Instance()->OnSignedIn().Add([&](const Platform::Backend::User&) {
        onMain = std::this_thread::get_id() == main;
        ++signedIn;
    });
    FramesUntil([&] { return LogContains("[AuthManager] ready"); });
    EXPECT_EQ(signedIn, 1);
    EXPECT_TRUE(onMain);
}

TEST_F(AuthManagerTest, UnavailableDependenciesLeaveNoAuthForTheRun)
{
    // Nothing is expected to listen on this port, so the check itself fails. It still counts as
    // completed, and the manager gets no auth object.
    Platform::Backend::BackendApp::Configure("http://127.0.0.1:1", {});
    StartAndWaitForTheEnd();
    EXPECT_TRUE(RecordedLog().Contains(Engine::LogLevel::Error, "[AuthManager] Backend deps not available: UnavailableOther"));
    EXPECT_EQ(AuthManager::Instance()->Auth(), nullptr);
    EXPECT_FALSE(AuthManager::Instance()->IsSignedIn());
    EXPECT_TRUE(BackendInit::IsCompleted());
}

TEST_F(AuthManagerTest, AFailedAnonymousSignInIsLoggedAndLeavesTheListenerInPlace)
{
    // The dependency check must succeed while the server is up, because its result is kept.
    // Stopping the game server afterwards makes the sign-in the step that fails, which is why the
    // auth object exists here but no user does.
    FramesUntilDone(BackendInit::EnsureReadyAsync());
    server->Game().Stop();
    StartAndWaitForTheEnd();
    EXPECT_TRUE(RecordedLog().Contains(Engine::LogLevel::Error, "[AuthManager] init failed: network error"));
    EXPECT_NE(AuthManager::Instance()->Auth(), nullptr);
    EXPECT_FALSE(AuthManager::Instance()->IsSignedIn());
    EXPECT_FALSE(LogContains("[Attribution] complete_registration")) << "no registration without a sign-in";
}

TEST_F(AuthManagerTest, ASecondManagerRemovesItselfAndTheFirstStays)
{
    AuthManager::AutoBootstrap();
    const Engine::Ref<AuthManager> first = AuthManager::Instance();
    Engine::Ref<Engine::GameObject> other = Engine::GameObject::Create("AnotherAuthManager");
    other->AddComponent<AuthManager>();
    FramesUntil([&] { return LogContains("[AuthManager] ready"); });
    EXPECT_FALSE(other);
    EXPECT_EQ(AuthManager::Instance(), first);
    // One start of the dependency check shows that the second manager did not begin a start-up of
    // its own.
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[BackendInit] starting"), 1u);
}
