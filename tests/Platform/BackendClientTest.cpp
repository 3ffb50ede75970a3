/*
 * Runs the backend client against a live server: anonymous sign-in, calls of named functions, and
 * reading and writing documents. Requests come back as tasks, from which the helpers take either
 * the value or the error. Signing in comes first wherever a call should succeed, as the server
 * refuses callers without a user.
 */
#include <gtest/gtest.h>

#include "Support/LiveServer.h"

#include "Platform/Backend/Auth.h"
#include "Platform/Backend/BackendApp.h"
#include "Platform/Backend/BackendError.h"
#include "Platform/Backend/DocumentDatabase.h"
#include "Platform/Backend/Functions.h"

#include <sys/stat.h>

#include <atomic>
#include <thread>

using namespace Platform::Backend;
using EngineTest::AwaitTask;
using EngineTest::FailureOf;

namespace {

class BackendClientTest : public ::testing::Test {
protected:
    // The test framework builds a new fixture for each test, so each has a server object of its
    // own.
    EngineTest::LiveServer server;

    User SignIn() { return AwaitTask(Auth::DefaultInstance().SignInAnonymouslyAsync()); }

    // Looked up per call, as the game does: a handle keeps the connection it was made on.
    static Functions Game() { return Functions::ForRegion("us-central1"); }
    static Value Call(const std::string& name, Value::Map payload = {}) { return AwaitTask(Game().CallAsync(name, std::move(payload))); }

};

} // namespace

TEST_F(BackendClientTest, AnonymousSignInAnnouncesTheUserOnTheWorkerAndKeepsTheSessionPrivate)
{
    // Atomic because the listener writes them on a worker thread while the test reads them here.
    std::atomic<int> changes{0};
    std::atomic<bool> onMainThread{false};
    const std::thread::id mainThread = std::this_thread::get_id();
    Auth auth = Auth::DefaultInstance();
    auth.AddStateChangedListener([&](const std::optional<User>&) {
        onMainThread = std::this_thread::get_id() == mainThread;
        ++changes;
    });
    ASSERT_FALSE(auth.CurrentUser());

    const User user = SignIn();
    EXPECT_EQ(user.UserId.size(), 28u);
    EXPECT_TRUE(user.IsAnonymous);
    EXPECT_EQ(auth.CurrentUser(), user);
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(onMainThread);

    // The session file and its spare copy may be read and written by their owner only. The mask
    // 0777 drops the file type bits, which stat reports in the same field.
    struct stat info {};
    const std::filesystem::path session = BackendApp::SessionFile(server.Folder() / "client", server.BaseUrl());
    for (const std::filesystem::path& copy : {session, std::filesystem::path(session.string() + ".last-good")}) {
        ASSERT_EQ(::stat(copy.c_str(), &info), 0) << copy;
        EXPECT_EQ(info.st_mode & 0777, 0600u) << copy;
    }
}

TEST_F(BackendClientTest, ARestartedClientKeepsTheAccountAndRefreshesItsIdToken)
{
    const User user = SignIn();
    // Leaves a balance of 50 on the server, which the client can see again after the restart only
    // under the same account.
    Call("syncTokenEarn", {{"reason", "daily_login"}, {"amount", 50}, {"clientNonce", "00000000000000000000000000000001"}});
    server.Restart();
    // Nobody signs in again here: the user must come from what the client stored.
    EXPECT_EQ(Auth::DefaultInstance().CurrentUser(), user);
    EXPECT_EQ(Call("getUserState").Find("tokenBalance")->ToInt32(), 50);
}

TEST_F(BackendClientTest, CallsReturnTheDecodedReplyInItsKeyOrder)
{
    SignIn();
    const Value earn = Call("syncTokenEarn", {{"reason", "mission"}, {"amount", 100}, {"clientNonce", "0123456789abcdef0123456789abcdef"}});
    ASSERT_TRUE(earn.IsMap());
    EXPECT_EQ(earn.Find("newBalance")->ToInt32(), 100);
    EXPECT_FALSE(earn.IsTrueAt("duplicated"));
    // The same nonce again: the server must recognise the repeat and leave the balance at 100
    // instead of 200.
    const Value again = Call("syncTokenEarn", {{"reason", "mission"}, {"amount", 100}, {"clientNonce", "0123456789abcdef0123456789abcdef"}});
    EXPECT_TRUE(again.IsTrueAt("duplicated"));
    EXPECT_EQ(again.Find("newBalance")->ToInt32(), 100);
}

TEST_F(BackendClientTest, RefusalsAndTransportFailuresFaultTheTaskWithTypedErrors)
{
    // Has to run before the sign-in, as the refusal depends on there being no user.
    const BackendError unsigned_ = FailureOf(Game().CallAsync("getUserState", {}));
    EXPECT_EQ(unsigned_.TypeName(), "FunctionsError");
    EXPECT_EQ(unsigned_.Status(), "UNAUTHENTICATED");

    SignIn();
    const BackendError unknown = FailureOf(Game().CallAsync("noSuchFunction", {}));
    EXPECT_EQ(unknown.Status(), "NOT_FOUND");
    EXPECT_EQ(FailureOf(Functions::ForRegion("eu-west9").CallAsync("getUserState", {})).Status(), "NOT_FOUND");

    server.Game().Stop();
    // The clock starts after the server has stopped, so it measures the failed call alone, which
    // must give up within two seconds.
    const auto started = std::chrono::steady_clock::now();
    const BackendError down = FailureOf(Game().CallAsync("getUserState", {}));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
    EXPECT_NE(std::string(down.what()).find("network"), std::string::npos) << down.what();
}

TEST_F(BackendClientTest, DocumentsReadSetAndUpdateTheCallersOwnRecord)
{
    const User user = SignIn();
    const DocumentReference document = DocumentDatabase::DefaultInstance().Document("users", user.UserId);
    // Reading a missing document succeeds with an empty snapshot, whereas updating one fails.
    EXPECT_FALSE(AwaitTask(document.GetAsync()).Exists());
    EXPECT_EQ(FailureOf(document.UpdateAsync({{"Email", std::string("a@b.example")}})).Status(), "NOT_FOUND");

    AwaitTask(document.SetAsync({{"Email", std::string("")}, {"PhoneVerified", false}, {"TokenBalance", std::int64_t{0}},
        {"CreatedAt", Timestamp{1'700'000'000, 5}}}));
    // Names one field only; the checks below show that the others keep what was set before.
    AwaitTask(document.UpdateAsync({{"Email", std::string("player@mail.example")}}));
    const DocumentSnapshot snapshot = AwaitTask(document.GetAsync());
    ASSERT_TRUE(snapshot.Exists());
    EXPECT_EQ(snapshot.GetString("Email"), "player@mail.example");
    EXPECT_EQ(snapshot.GetBool("PhoneVerified"), false);
    EXPECT_EQ(snapshot.GetTimestamp("CreatedAt"), (Timestamp{1'700'000'000, 5}));
    EXPECT_EQ(snapshot.GetInt32("TokenBalance"), 0);
    // A missing field gives an empty result, but a field of another type throws.
    EXPECT_FALSE(snapshot.GetString("DisplayName"));
    EXPECT_THROW((void)snapshot.GetBool("Email"), BackendError);
}
