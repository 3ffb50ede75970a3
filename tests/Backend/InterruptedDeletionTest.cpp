#include <gtest/gtest.h>

#include "Support/LiveBackendFixture.h"

#include "Backend/AccountService.h"
#include "Backend/AuthManager.h"
#include "Backend/BackendInit.h"
#include "Engine/Objects/Object.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Platform/Backend/Auth.h"
#include "Platform/Backend/BackendApp.h"

#include <sqlite3.h>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using Kelvaro::Backend::AccountService;

namespace {

namespace fs = std::filesystem;

constexpr const char* ChildFolderVariable = "KELVARO_DELETION_CHILD_FOLDER";
constexpr const char* ChildServerVariable = "KELVARO_DELETION_CHILD_SERVER";
constexpr const char* ChildReadyVariable = "KELVARO_DELETION_CHILD_READY_FD";
constexpr int Coins = 875;
constexpr int Rounds = 16;

// A player's game in a process of its own, as the delete-account dialog runs it: signed in, with
// coins, deleting the account and then wiping the local state. It says "ready <uid>" on the pipe
// right before the deletion starts, so the killer can aim at the deletion itself.
void RunDeletingGame(const fs::path& folder, const std::string& server, int readyFd)
{
    Engine::PlayerPrefs::Open(folder);
    Platform::Backend::BackendApp::Configure(server, folder);
    const Platform::Backend::User user = EngineTest::AwaitTask(Platform::Backend::Auth::DefaultInstance().SignInAnonymouslyAsync());
    Engine::PlayerPrefs::SetInt("kr_coins", Coins);
    Engine::PlayerPrefs::Save();
    const std::string ready = "ready " + user.UserId + "\n";
    [[maybe_unused]] const ssize_t written = ::write(readyFd, ready.data(), ready.size());
    if (EngineTest::AwaitTask(AccountService::Instance().DeleteAccountAsync())) {
        AccountService::ClearLocalState();
    }
}

class InterruptedDeletionTest : public EngineTest::LiveBackendFixture {
protected:
    struct Killed {
        std::string uid;
    };

    // Starts the player's game in a child process and kills it the given time after it began deleting.
    Killed KillDuringDeletion(const fs::path& folder, std::chrono::microseconds after)
    {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        std::fflush(nullptr);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, STDOUT_FILENO);
            ::dup2(quiet, STDERR_FILENO);
            ::setenv(ChildFolderVariable, folder.c_str(), 1);
            ::setenv(ChildServerVariable, server->BaseUrl().c_str(), 1);
            ::setenv(ChildReadyVariable, std::to_string(pipeFds[1]).c_str(), 1);
            ::execl("/proc/self/exe", "deleting-game", "--gtest_filter=DeletingGame.Run", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(pipeFds[1]);
        std::string line;
        char c = 0;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') {
            line += c;
        }
        ::close(pipeFds[0]);
        std::this_thread::sleep_for(after);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_EQ(line.rfind("ready ", 0), 0u) << "the child game did not get to the deletion: '" << line << "'";
        return {line.size() > 6 ? line.substr(6) : std::string()};
    }

    bool AccountExists(const std::string& uid) const
    {
        sqlite3* db = nullptr;
        bool found = false;
        if (sqlite3_open_v2(server->DatabaseFile().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, "SELECT 1 FROM accounts WHERE uid = ?", -1, &statement, nullptr);
            sqlite3_bind_text(statement, 1, uid.c_str(), -1, SQLITE_TRANSIENT);
            found = sqlite3_step(statement) == SQLITE_ROW;
            sqlite3_finalize(statement);
        }
        sqlite3_close(db);
        return found;
    }

    // The next start of the game on that folder, up to the account manager's ready line. True when
    // the killed game had begun deleting (its mark or its wipe is on disk).
    bool NextStart(const fs::path& folder)
    {
        if (const Engine::Ref<Kelvaro::Backend::AuthManager> previous = Kelvaro::Backend::AuthManager::Instance()) {
            Engine::Object::Destroy(previous->GetGameObject());
            Frames(1);
        }
        Kelvaro::Backend::BackendInit::ResetForTests();
        Engine::PlayerPrefs::Open(folder);
        const bool begun = Engine::PlayerPrefs::HasKey(AccountService::PendingDeletionKey) || !Engine::PlayerPrefs::HasKey("kr_coins");
        AccountService::WipeIfDeletionInterrupted();
        if (begun) {
            EXPECT_FALSE(Engine::PlayerPrefs::HasKey("kr_coins")) << "wiped before anything reads the store";
        }
        Platform::Backend::BackendApp::Configure(server->BaseUrl(), folder);
        StartSignedIn();
        return begun;
    }

    // Every round makes two accounts from this one caller: the killed game's and the next start's.
    void SetUp() override
    {
        LiveBackendFixture::SetUp();
        Server::ServerConfig config;
        config.accountsPerCallerPerHour = 4 * Rounds;
        server.reset();
        server.emplace(config);
    }
    void TearDown() override
    {
        Engine::PlayerPrefs::OpenInMemory();
        LiveBackendFixture::TearDown();
    }
};

} // namespace

TEST(DeletingGame, Run)
{
    const char* folder = std::getenv(ChildFolderVariable);
    if (folder == nullptr) {
        GTEST_SKIP() << "the child game of InterruptedDeletionTest; runs only in its process";
    }
    RunDeletingGame(folder, std::getenv(ChildServerVariable), std::atoi(std::getenv(ChildReadyVariable)));
}

// Killed anywhere from the request to the wipe, the deletion is finished at the next start: the
// account is gone on the server, the local state is gone, and the game has a new account.
TEST_F(InterruptedDeletionTest, AKillAnywhereInADeletionIsFinishedAtTheNextStart)
{
    int finished = 0;
    for (int round = 0; round < Rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const fs::path folder = server->Folder() / ("round-" + std::to_string(round));
        fs::create_directories(folder);
        const Killed killed = KillDuringDeletion(folder, std::chrono::microseconds(round * 2000));
        ASSERT_FALSE(killed.uid.empty());

        const bool begun = NextStart(folder);
        const std::optional<Platform::Backend::User> now = Kelvaro::Backend::AuthManager::Instance()->CurrentUser();
        ASSERT_TRUE(now);
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey(AccountService::PendingDeletionKey));
        if (!begun) {
            // Killed before the request was recorded: nothing was deleted, nothing is lost.
            EXPECT_EQ(now->UserId, killed.uid);
            EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_coins"), Coins);
            continue;
        }
        ++finished;
        EXPECT_FALSE(AccountExists(killed.uid));
        EXPECT_NE(now->UserId, killed.uid);
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey("kr_coins"));
    }
    EXPECT_GT(finished, 0) << "no kill fell inside a deletion";
    EXPECT_FALSE(LogContains("previous account could not be restored")) << "a deleted account is not a lost one";
}
