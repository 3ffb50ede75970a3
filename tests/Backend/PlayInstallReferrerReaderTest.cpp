/*
 * Exercises a read of the store's install referrer from request to delivery, and the parsing that
 * takes an inviter's id out of the text. The parsing cases are direct calls on fixed strings. The
 * other tests mostly configure the store client, start a read and run frames until the callback
 * has put its answer into `results`. Client settings and preferences are reached through static
 * calls, so a test must configure the client before it reads, and the fixture restores the default
 * settings afterwards.
 */
#include <gtest/gtest.h>

#include "Backend/PlayInstallReferrerReader.h"
#include "Backend/ReferrerStateListener.h"
#include "Support/EngineTestFixture.h"

#include "Engine/Tasks/MainThreadQueue.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Platform/Android/InstallReferrerClient.h"

#include <chrono>
#include <thread>

using namespace Kelvaro::Backend;
using Engine::PlayerPrefs;
using Platform::Android::InstallReferrerClient;
using Platform::Android::InstallReferrerSettings;

namespace {

TEST(ReferrerParsingTest, TheFirstRefPieceNamesTheInviter)
{
    struct Case {
        std::optional<std::string> raw;
        std::optional<std::string> uid;
    };
    // The cases pin the order of the steps. Escapes are decoded before the prefix is looked for,
    // so "ref%5Fabc" becomes "ref_abc" and gives "abc". Blanks are trimmed after decoding, so
    // "ref_%20abc" also gives "abc", while a plus inside the id becomes a space. The prefix is
    // case-sensitive and must start a piece between ampersands, which rules out
    // "referrer=ref_abc". An incomplete escape stays as text, and an id with nothing in it counts
    // as none.
    const Case cases[] = {
        {"ref_abc", "abc"},
        {"utm_source=x&ref_abc", "abc"},
        {"  ref_abc  ", "abc"},
        {"ref%5Fabc", "abc"},
        {"ref_", std::nullopt},
        {" ref_  ", std::nullopt},
        {"REF_abc", std::nullopt},
        {"referrer=ref_abc", std::nullopt},
        {"ref_a&ref_b", "a"},
        {"ref_a+b", "a b"},
        {"ref_%20abc", "abc"},
        {"ref%zzabc", std::nullopt},
        {"ref_%4", "%4"},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlayInstallReferrerReader::ParseReferrerUid(c.raw), c.uid) << c.raw.value_or("<none>");
    }
}

class ReferrerReaderTest : public EngineTest::EngineTestFixture {
protected:
    // Holds one entry for each callback run. A nullopt entry is still a delivery, so the size
    // tells "answered with nothing" from "not answered yet".
    std::vector<std::optional<std::string>> results;

    void TearDown() override
    {
        // The settings are set through a static call and don't belong to the fixture, so they are
        // put back here for whichever test runs next.
        InstallReferrerClient::Configure({});
        EngineTestFixture::TearDown();
    }

    // The settings have to be in place before the read starts. The callback captures the fixture,
    // so a test should wait for its answer before it ends.
    void Read(InstallReferrerSettings settings)
    {
        InstallReferrerClient::Configure(std::move(settings));
        PlayInstallReferrerReader::ReadAsync([this](const std::optional<std::string>& raw) { results.push_back(raw); });
    }

    // The store answers on its own thread; frames run until its answer has been handed over.
    void FramesUntilAnswered()
    {
        // A steady clock keeps the limit at ten seconds even if the system time is changed while
        // waiting.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (results.empty() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The loop stops at the first answer. A timeout therefore shows up as 0 here, and a
        // callback run twice in the same frame as 2.
        ASSERT_EQ(results.size(), 1u);
    }

    static bool Checked() { return PlayerPrefs::GetInt(PlayInstallReferrerReader::CheckedKey, 0) == 1; }
    // The default text separates a missing key from a key that holds an empty string.
    static std::string StoredReferrer() { return PlayerPrefs::GetString(PlayInstallReferrerReader::ReferrerKey, "<absent>"); }
};

TEST_F(ReferrerReaderTest, AReferrerArrivesOnTheMainThreadAfterTheFlagIsStored)
{
    InstallReferrerSettings settings;
    settings.referrer = "utm_source=x&ref_abc";
    Read(settings);
    // No frame has run since the read began, so nothing may be delivered yet, even if the store
    // thread has already answered.
    EXPECT_TRUE(results.empty());
    FramesUntilAnswered();
    EXPECT_EQ(results[0], "utm_source=x&ref_abc");
    EXPECT_TRUE(Checked());
    EXPECT_EQ(StoredReferrer(), "utm_source=x&ref_abc");
    EXPECT_TRUE(LogContains("[InstallReferrer] read complete · raw='utm_source=x&ref_abc'"));

    // Read once per install: the next read answers at once and asks nobody.
    PlayInstallReferrerReader::ReadAsync([this](const std::optional<std::string>& raw) { results.push_back(raw); });
    // No frames run between this read and the check: the stored flag makes the reader call back
    // inside ReadAsync. The answer is nullopt although the referrer itself is still stored.
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[1], std::nullopt);
}

TEST_F(ReferrerReaderTest, EachStoreFailureEndsTheReadWithNothingAndTheFlagSet)
{
    struct Case {
        const char* name;
        InstallReferrerSettings settings;
        const char* warning;
    };
    // Each setting breaks the read at a different stage: reaching the service, the code it answers
    // with, the connection before setup ends, and reading the details.
    InstallReferrerSettings unavailable;
    unavailable.serviceAvailable = false;
    InstallReferrerSettings code2;
    code2.responseCode = 2;
    InstallReferrerSettings disconnect;
    disconnect.disconnectBeforeSetup = true;
    InstallReferrerSettings unreadable;
    unreadable.detailsReadable = false;
    const Case cases[] = {
        {"no service", unavailable, "[InstallReferrer] read failed: "},
        {"code 2", code2, "[InstallReferrer] setup finished with code 2 — no referrer available."},
        {"disconnect", disconnect, "[InstallReferrer] service disconnected before delivering referrer."},
        {"details", unreadable, "[InstallReferrer] setup callback threw: "},
    };
    for (const Case& c : cases) {
        // Without this, the flag set by the previous case would make the next read answer at once
        // with nothing, and its failure would never be reached.
        PlayerPrefs::DeleteAll();
        results.clear();
        Read(c.settings);
        FramesUntilAnswered();
        EXPECT_EQ(results[0], std::nullopt) << c.name;
        EXPECT_TRUE(Checked()) << c.name;
        EXPECT_EQ(StoredReferrer(), "<absent>") << c.name;
        EXPECT_TRUE(LogContains(c.warning)) << c.name;
    }
}

// The service may still finish its setup after it reported a disconnect: the listener has handed on its
// one result already, so the late answer is neither read nor handed on.
TEST_F(ReferrerReaderTest, ASetupFinishedAfterADisconnectHandsOnNothingMore)
{
    InstallReferrerSettings settings;
    settings.referrer = "ref_abc";
    InstallReferrerClient::Configure(settings);
    // Building the listener directly lets the test call both service callbacks itself, in a fixed
    // order and on one thread. Its result arrives without a frame being run.
    ReferrerStateListener listener(InstallReferrerClient::NewBuilder().Build(),
                                   [this](std::optional<std::string> raw) { results.push_back(std::move(raw)); });
    listener.onInstallReferrerServiceDisconnected();
    listener.onInstallReferrerSetupFinished(0);
    EXPECT_EQ(results, (std::vector<std::optional<std::string>>{std::nullopt}));
    EXPECT_FALSE(LogContains("[InstallReferrer] setup callback threw"));
}

TEST_F(ReferrerReaderTest, AnEmptyReferrerIsPassedOnButNotStored)
{
    Read({});
    FramesUntilAnswered();
    // An empty string is a present value, unlike the nullopt that a failed read delivers.
    EXPECT_EQ(results[0], std::string());
    EXPECT_EQ(StoredReferrer(), "<absent>");
}

TEST_F(ReferrerReaderTest, OneFrameDeliversEveryQueuedResultInOrderPastAFailingCallback)
{
    std::vector<std::string> order;
    // Queuing results directly leaves out the store client, so a single drain has to handle both.
    // The exception from the first callback is logged and must not keep the second from running.
    PlayInstallReferrerReader::EnqueueResult("first", [](const std::optional<std::string>&) { throw std::runtime_error("boom"); });
    PlayInstallReferrerReader::EnqueueResult("second", [&](const std::optional<std::string>& raw) { order.push_back(*raw); });
    Engine::MainThreadQueue::Drain();
    EXPECT_EQ(order, std::vector<std::string>{"second"});
    EXPECT_TRUE(LogContains("[InstallReferrer] main-thread drain threw: boom"));
    // Results are stored as well as delivered, and the later one is what remains under the key.
    EXPECT_EQ(StoredReferrer(), "second");
}

TEST_F(ReferrerReaderTest, AReferrerWithControlCharactersIsLoggedWithoutThem)
{
    InstallReferrerSettings settings;
    settings.referrer = "ref_abc\n[Forged] line" + std::string(400, 'x');
    Read(settings);
    FramesUntilAnswered();
    // Cleaning applies to the log line alone; the callback gets the line break and the full
    // length.
    EXPECT_EQ(results[0], settings.referrer);
    EXPECT_TRUE(LogContains("raw='ref_abc[Forged] line"));
    // The referrer ends in 400 x's, so a log line without 300 in a row shows that long text is
    // shortened there.
    EXPECT_FALSE(LogContains(std::string(300, 'x')));
}

} // namespace
