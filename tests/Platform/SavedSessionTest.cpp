/*
 * Signs players in against a live server, harms or swaps the session files in their data folder,
 * points the client at that folder again and checks which account comes back. The current session
 * file has a last-good copy beside it, and the tests attack one or both. Auth::DefaultInstance()
 * and the BackendApp settings are shared by the whole process, so Restart or Configure has to
 * choose the folder before a sign-in or a restore means anything. Restored() gives the account
 * found, while PreviousAccountLost() tells a lost account from a folder that never had one.
 */
#include <gtest/gtest.h>

#include "Support/LiveServer.h"
#include "Support/WholeFile.h"

#include "Platform/Backend/Auth.h"
#include "Platform/Backend/BackendApp.h"
#include "Platform/Backend/Functions.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <functional>

using namespace Platform::Backend;
using EngineTest::ReadWholeFile;
using EngineTest::AwaitTask;

namespace {

namespace fs = std::filesystem;

// A player's data folder on a live server; "a restart" makes the client read its session from disk again.
class SavedSessionTest : public ::testing::Test {
protected:
    EngineTest::LiveServer server;

    // Creating a folder that already exists is no error, so a test may ask for the same name
    // twice.
    fs::path Folder(const std::string& name) const
    {
        const fs::path folder = server.Folder() / name;
        fs::create_directories(folder);
        return folder;
    }
    fs::path SessionFile(const fs::path& folder) const { return BackendApp::SessionFile(folder, server.BaseUrl()); }
    // The suffix goes after the whole file name, extension included: "a.json" gives
    // "a.json.last-good".
    static fs::path LastGood(const fs::path& file) { return file.string() + ".last-good"; }

    static User SignIn() { return AwaitTask(Auth::DefaultInstance().SignInAnonymouslyAsync()); }
    void Restart(const fs::path& folder) const { BackendApp::Configure(server.BaseUrl(), folder); }
    static std::optional<User> Restored()
    {
        // The restore has to finish before the current user is read; nullopt then means signed
        // out.
        AwaitTask(Auth::DefaultInstance().RestoreSessionAsync());
        return Auth::DefaultInstance().CurrentUser();
    }
    // A call that only the signed-in account of the session can make.
    static int ServerBalance()
    {
        return AwaitTask(Functions::ForRegion("us-central1").CallAsync("getUserState", {})).Find("tokenBalance")->ToInt32();
    }

    static void Write(const fs::path& file, const std::string& contents)
    {
        // The stream is a temporary that closes at the end of the statement, so the contents are
        // in the file before a following Restart reads it. Binary mode keeps the bytes as given.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
    }
    static void WithRefreshToken(const fs::path& file, const std::string& token)
    {
        // Just one field is replaced, so the file still parses as a session and it is the server
        // that turns the token down.
        nlohmann::json saved = nlohmann::json::parse(ReadWholeFile(file));
        saved["refreshToken"] = token;
        Write(file, saved.dump());
    }
    static int AsideCopies(const fs::path& file)
    {
        int count = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(file.parent_path())) {
            // The marker must follow the file name directly, so a last-good copy moved aside,
            // whose name has ".last-good" in between, is not counted.
            count += entry.path().filename().string().starts_with(file.filename().string() + ".corrupt-") ? 1 : 0;
        }
        return count;
    }
};

struct Damage {
    // Serves as the trace label and as the folder name, so it must be unique in the table and
    // valid in a path.
    const char* name;
    std::function<void(const fs::path&)> apply;
};

// The order matters: the test that damages both copies picks entries 0 and 2 by index.
const std::vector<Damage>& Damages()
{
    static const std::vector<Damage> damages = {
        {"random bytes", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << std::string("\x8f\x01\xff\x13 \xc3", 6); }},
        {"cut", [](const fs::path& f) {
             // Read before the file is opened for writing, because opening with trunc empties it.
             // Half is rounded down: 101 bytes leave 50.
             const std::string whole = ReadWholeFile(f);
             std::ofstream(f, std::ios::binary | std::ios::trunc) << whole.substr(0, whole.size() / 2);
         }},
        {"empty", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc); }},
        {"an empty object", [](const fs::path& f) { std::ofstream(f, std::ios::binary | std::ios::trunc) << "{}"; }},
        {"a folder", [](const fs::path& f) {
             // The file has to go first, since a folder cannot be created over it. The inner
             // folder keeps the new one from being empty, so a plain remove of it would fail.
             fs::remove(f);
             fs::create_directories(f / "inside");
         }},
    };
    return damages;
}

} // namespace

TEST_F(SavedSessionTest, ADamagedSessionIsMovedAsideAndTheLastGoodCopyKeepsTheAccount)
{
    for (const Damage& damage : Damages()) {
        SCOPED_TRACE(damage.name);
        // Each damage gets a folder of its own, so the single aside copy counted below comes from
        // this damage alone.
        const fs::path folder = Folder(damage.name);
        Restart(folder);
        const User player = SignIn();
        // The last-good copy stays whole; it is what the restore has to fall back on.
        damage.apply(SessionFile(folder));

        Restart(folder);
        EXPECT_EQ(Restored(), player);
        EXPECT_FALSE(Auth::DefaultInstance().PreviousAccountLost());
        EXPECT_EQ(ServerBalance(), 0) << "the account's own call works";
        EXPECT_EQ(AsideCopies(SessionFile(folder)), 1);
        // A mere existence check would also pass for the folder that one of the damages leaves at
        // this path.
        EXPECT_TRUE(fs::is_regular_file(SessionFile(folder))) << "the current copy is written again";
    }
}

TEST_F(SavedSessionTest, WithBothCopiesDamagedThePlayerIsSignedOutAndTheLossIsKnown)
{
    const fs::path folder = Folder("both");
    Restart(folder);
    SignIn();
    // Random bytes in the current file and an emptied last-good copy leave no session to read.
    Damages()[0].apply(SessionFile(folder));
    Damages()[2].apply(LastGood(SessionFile(folder)));
    Restart(folder);
    EXPECT_EQ(Restored(), std::nullopt);
    EXPECT_TRUE(Auth::DefaultInstance().PreviousAccountLost());

    // A folder without any session gives the same nullopt, so the flag alone tells the two cases
    // apart. It must also drop the loss reported just before.
    Restart(Folder("new install"));
    EXPECT_EQ(Restored(), std::nullopt);
    EXPECT_FALSE(Auth::DefaultInstance().PreviousAccountLost()) << "a first start has lost nothing";
}

TEST_F(SavedSessionTest, ARefusedSessionGivesWayToTheLastGoodOneAndOnlyAllRefusedLoseTheAccount)
{
    const fs::path folder = Folder("refused");
    Restart(folder);
    const User player = SignIn();
    WithRefreshToken(SessionFile(folder), "refused-token");
    Restart(folder);
    EXPECT_EQ(Restored(), player);
    EXPECT_FALSE(Auth::DefaultInstance().PreviousAccountLost());
    // Both files must hold the same token, which shows that the refused one was overwritten and
    // not just skipped for this start.
    EXPECT_EQ(nlohmann::json::parse(ReadWholeFile(SessionFile(folder)))["refreshToken"], nlohmann::json::parse(ReadWholeFile(LastGood(SessionFile(folder))))["refreshToken"])
        << "the accepted one is current again";

    // Now neither copy holds a token the server accepts, so there is nothing left to fall back on.
    WithRefreshToken(SessionFile(folder), "refused-token");
    WithRefreshToken(LastGood(SessionFile(folder)), "also-refused");
    Restart(folder);
    EXPECT_EQ(Restored(), std::nullopt);
    EXPECT_TRUE(Auth::DefaultInstance().PreviousAccountLost());
}

TEST_F(SavedSessionTest, AnOfflineStartKeepsTheSavedSession)
{
    const fs::path folder = Folder("offline");
    Restart(folder);
    const User player = SignIn();
    // Taken while the server still runs, because the session file is found by address as well as
    // by folder.
    const std::string address = server.BaseUrl();
    server.Stop();
    BackendApp::Configure(address, folder);
    // With no server to ask, the account has to come from the disk; a failed connection must not
    // count as a refusal.
    EXPECT_EQ(Restored(), player);
    server.Resume();
    // The restored session works once the server answers again, without a second restore or
    // sign-in.
    EXPECT_EQ(ServerBalance(), 0);
}

TEST_F(SavedSessionTest, LeftoversOfCutSavesAreRemovedAtStart)
{
    const fs::path folder = Folder("leftovers");
    Restart(folder);
    const User player = SignIn();
    const fs::path leftover = SessionFile(folder).string() + ".tmp-4242-7";
    const fs::path lastGoodLeftover = LastGood(SessionFile(folder)).string() + ".tmp-4242-8";
    // The leftovers hold a complete session, so it is their names and not broken contents that get
    // them removed.
    Write(leftover, ReadWholeFile(SessionFile(folder)));
    Write(lastGoodLeftover, ReadWholeFile(SessionFile(folder)));
    Restart(folder);
    // Checked before any restore, so configuring the client is what does the removal.
    EXPECT_FALSE(fs::exists(leftover));
    EXPECT_FALSE(fs::exists(lastGoodLeftover));
    EXPECT_EQ(Restored(), player);
}

TEST_F(SavedSessionTest, EachServerKeepsItsOwnAccountSoSwitchingBackFindsIt)
{
    EngineTest::LiveServer other;
    const fs::path folder = Folder("switching");
    Restart(folder);
    const User here = SignIn();

    // Same folder, other address: SessionFile gives another path, so the first account's file is
    // not touched.
    BackendApp::Configure(other.BaseUrl(), folder);
    EXPECT_EQ(Restored(), std::nullopt) << "the other server has no account of this player yet";
    const User there = SignIn();
    EXPECT_NE(there.UserId, here.UserId);

    Restart(folder);
    EXPECT_EQ(Restored(), here);
    EXPECT_FALSE(Auth::DefaultInstance().PreviousAccountLost());
    BackendApp::Configure(other.BaseUrl(), folder);
    EXPECT_EQ(Restored(), there);
    // The second server is destroyed at the end of this test, so the shared client is pointed back
    // at the fixture's server first.
    Restart(folder);
}
