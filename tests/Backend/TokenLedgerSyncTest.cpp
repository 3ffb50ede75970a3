/*
 * Follows a token earn from the report through the queue kept in the preferences, and checks how
 * the server's replies are read. The service writes to the queue key and the tests read it back
 * through a PendingEarnQueue on that same key, so both see one stored text. The reports made here
 * get no answer from a server, so accepted earns stay queued for inspection. Parameterised tables
 * cover the record format and the reply format without any sending.
 */
#include "Support/ReadableParamName.h"
#include "Support/TempDirectory.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "Backend/PendingEarnQueue.h"
#include "Backend/TokenLedgerSync.h"
#include "Core/GameState.h"
#include "Core/TokenEconomy.h"
#include "Support/LogRecorder.h"
#include "Engine/Storage/PlayerPrefs.h"

using namespace Kelvaro::Backend;
using Engine::PlayerPrefs;

namespace {

class LedgerTest : public ::testing::Test {
protected:
    EngineTest::LogRecorder log;
    // Uses the service's own key, so it sees exactly what ReportEarnAsync stored.
    PendingEarnQueue queue{TokenLedgerSync::PrefPendingEarns};

    void SetUp() override
    {
        // The in-memory store keeps these tests off the disk, and clearing it drops whatever an
        // earlier test left under the same keys.
        PlayerPrefs::OpenInMemory();
        PlayerPrefs::DeleteAll();
    }

    static bool Report(const std::string& reason, int amount)
    {
        Engine::Task<bool> task = TokenLedgerSync::Instance().ReportEarnAsync(reason, amount);
        // The send fails without waiting for anything, so the task must already be finished;
        // GetResult relies on that.
        EXPECT_TRUE(task.IsCompleted());
        return task.GetResult();
    }

    static std::string Stored() { return PlayerPrefs::GetString(TokenLedgerSync::PrefPendingEarns, "<absent>"); }
};

} // namespace

TEST_F(LedgerTest, RefusedReportsLeaveNoTrace)
{
    // An empty reason, a zero and a negative amount are turned away before anything is queued or
    // logged, so false alone doesn't mean that an earn was kept for later.
    EXPECT_FALSE(Report("", 50));
    EXPECT_FALSE(Report("mission", 0));
    EXPECT_FALSE(Report("mission", -3));
    EXPECT_EQ(Stored(), "<absent>");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(LedgerTest, UnreachableServerQueuesEachEarnWithAFreshNonce)
{
    // False here means the server didn't confirm the earn, which is nevertheless queued, as the
    // checks below show.
    EXPECT_FALSE(Report("daily_login", 50));
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the failure text after it may vary.
    EXPECT_EQ(lines[0].rfind("[TokenLedgerSync] SendEarn(daily_login+50) failed: ", 0), 0u) << lines[0];

    // The nonce is a random version 4 UUID written without dashes: 12 hex digits, the version
    // digit 4, 3 digits, a variant digit from 8 to b and 15 more make 32.
    const std::regex record("daily_login\\|50\\|[0-9a-f]{12}4[0-9a-f]{3}[89ab][0-9a-f]{15}");
    const std::string first = Stored();
    EXPECT_TRUE(std::regex_match(first, record)) << first;

    EXPECT_FALSE(Report("session_5min", 25));
    const std::string both = Stored();
    // A new record goes after the existing text, with a line break between them and none at the
    // end. The first record, nonce included, must stay untouched.
    ASSERT_EQ(both.rfind(first + "\n", 0), 0u) << both;
    const std::string second = both.substr(first.size() + 1);
    EXPECT_EQ(second.find('\n'), std::string::npos);
    ASSERT_TRUE(PendingEarnQueue::ParseRecord(second).has_value());
    EXPECT_EQ(PendingEarnQueue::ParseRecord(second)->Reason, "session_5min");
    EXPECT_NE(PendingEarnQueue::ParseRecord(second)->Nonce, PendingEarnQueue::ParseRecord(first)->Nonce);
}

TEST_F(LedgerTest, OnceInstalledAsTheEarnSinkEveryTokenAwardReachesTheLedger)
{
    using Kelvaro::Core::TokenEconomy;
    Kelvaro::Core::GameState state;
    // An empty function removes the sink, so the level-up award below has nowhere to go and is
    // held.
    TokenEconomy::SetEarnSink({});
    TokenEconomy::AwardLevelUp(&state);
    EXPECT_EQ(Stored(), "<absent>") << "held until the ledger is installed";

    TokenLedgerSync::InstallEarnSink();
    // 600 seconds are two full stretches of five minutes and give two awards. Together with the
    // level-up award released by the installation, that makes three records, the held one first.
    TokenEconomy::AccrueSessionTime(&state, 600.0f);
    // The sink is static and would otherwise carry awards from later tests into the ledger.
    TokenEconomy::SetEarnSink({});

    const std::vector<std::string> lines = queue.ReadLines();
    ASSERT_EQ(lines.size(), 3u);
    const char* reasons[] = {"level_up", "session_5min", "session_5min"};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(PendingEarnQueue::ParseRecord(lines[i])->Reason, reasons[i]);
    }
    EXPECT_NE(PendingEarnQueue::ParseRecord(lines[1])->Nonce, PendingEarnQueue::ParseRecord(lines[2])->Nonce);
}

TEST_F(LedgerTest, AQueuedEarnSurvivesReopeningTheStore)
{
    const EngineTest::TempDirectory folder;
    const std::filesystem::path directory = folder.Path() / "prefs";
    PlayerPrefs::Open(directory);
    EXPECT_FALSE(Report("level_up", 200));
    // Switching to memory lets go of the opened store, so the next Open has to load the record
    // from the file.
    PlayerPrefs::OpenInMemory();
    PlayerPrefs::Open(directory);
    ASSERT_EQ(queue.ReadLines().size(), 1u);
    EXPECT_EQ(PendingEarnQueue::ParseRecord(queue.ReadLines()[0])->Amount, 200);
    // The file store is left before `folder` goes out of scope and takes the directory with it.
    PlayerPrefs::OpenInMemory();
}

// For a line that is refused, `amount` is not compared and its 0 has no meaning.
struct ParseCase {
    std::string line;
    bool isRecord;
    int amount;
};

// GoogleTest finds this overload by argument type and uses it to show the case in its messages;
// without it the struct would be printed as raw bytes.
void PrintTo(const ParseCase& c, std::ostream* out)
{
    *out << '"' << c.line << "\" " << (c.isRecord ? "reads " + std::to_string(c.amount) : std::string("is refused"));
}

class RecordParsing : public ::testing::TestWithParam<ParseCase> {};

TEST_P(RecordParsing, LenientAmountStrictShape)
{
    const ParseCase& c = GetParam();
    const auto parsed = PendingEarnQueue::ParseRecord(c.line);
    // Fatal on a mismatch, so a wrongly accepted line stops here and its amount is not compared.
    ASSERT_EQ(parsed.has_value(), c.isRecord) << c.line;
    if (parsed) {
        EXPECT_EQ(parsed->Amount, c.amount) << c.line;
    }
}

// A record needs exactly two bars, yet reason and nonce may be empty: "|5|" reads as 5. Blanks
// around the amount and a leading sign are accepted, but a gap after the sign, a fraction or an
// empty amount is not. The limits are those of a 32-bit int, so 2147483647 passes and 2147483648
// is refused. The lowest value is written as a subtraction because its digits alone don't fit an
// int.
INSTANTIATE_TEST_SUITE_P(Lines, RecordParsing,
                         ::testing::Values(ParseCase{"mission|100|abc", true, 100}, ParseCase{"mission| 100 |abc", true, 100},
                                           ParseCase{"mission|+7|abc", true, 7}, ParseCase{"mission|-7|abc", true, -7},
                                           ParseCase{"mission|0|abc", true, 0}, ParseCase{"||", false, 0},
                                           ParseCase{"|5|", true, 5}, ParseCase{"", false, 0}, ParseCase{"   ", false, 0},
                                           ParseCase{"no bar here", false, 0}, ParseCase{"mission|ten|abc", false, 0},
                                           ParseCase{"mission|1|2|abc", false, 0}, ParseCase{"mission|- 7|abc", false, 0},
                                           ParseCase{"mission|2147483647|n", true, 2147483647},
                                           ParseCase{"mission|-2147483648|n", true, -2147483647 - 1},
                                           ParseCase{"mission|2147483648|n", false, 0}, ParseCase{"mission|1.5|n", false, 0}),
                         TestSupport::ReadableParamName());

TEST(PendingEarnRecordTest, ReasonAndNonceAreKeptAsTheyStand)
{
    // Only the amount loses its blanks. Reason and nonce keep theirs, so reading a record doesn't
    // change them.
    const auto parsed = PendingEarnQueue::ParseRecord(" odd reason |  3|nonce ");
    ASSERT_TRUE(parsed.has_value());
    EXPECT_EQ(parsed->Reason, " odd reason ");
    EXPECT_EQ(parsed->Nonce, "nonce ");
    EXPECT_EQ(PendingEarnQueue::FormatRecord({"daily_login", 50, "ff"}), "daily_login|50|ff");
}

TEST_F(LedgerTest, RemoveTakesOneCopyOfEachLineFromWhatIsStoredNow)
{
    // Five lines: two valid records, an empty line, plain text and a record with an unreadable
    // amount. ReadLines returns them all unfiltered, which lets a caller remove the broken ones
    // too.
    PlayerPrefs::SetString(TokenLedgerSync::PrefPendingEarns, "a|1|n1\n\nnot a record\nb|x|n2\nc|3|n3");
    const std::vector<std::string> read = queue.ReadLines();
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read[1], "");

    // Stands for an earn that arrives while a caller works on lines it read earlier. Remove has to
    // start from the current text; writing back the old list would lose this record.
    queue.Append({"late", 9, "n4"});
    queue.Remove({read[0], read[1], read[2], read[3]});
    EXPECT_EQ(Stored(), "c|3|n3\nlate|9|n4") << "what arrived after the read stays";

    queue.Remove(queue.ReadLines());
    // Emptying the queue leaves the key with an empty text, whereas a wipe deletes the key.
    EXPECT_EQ(Stored(), "");
    EXPECT_TRUE(PlayerPrefs::HasKey(TokenLedgerSync::PrefPendingEarns));

    PlayerPrefs::DeleteKey(TokenLedgerSync::PrefPendingEarns);
    // The line is no longer stored, and Remove must not create the key again just to write an
    // empty queue.
    queue.Remove({"c|3|n3"});
    EXPECT_EQ(Stored(), "<absent>") << "a queue wiped meanwhile stays wiped";
}

// `expected` is compared only when `isMap` is true; replies that are no maps give no EarnReply at
// all.
struct ReplyCase {
    const char* name;
    Platform::Backend::Value reply;
    bool isMap;
    EarnReply expected;
};

void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class EarnReplyReading : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(EarnReplyReading, ReadsLeniently)
{
    const ReplyCase& c = GetParam();
    const std::optional<EarnReply> read = TokenLedgerSync::ReadEarnReply(c.reply);
    ASSERT_EQ(read.has_value(), c.isMap);
    if (read) {
        EXPECT_EQ(read->Duplicated, c.expected.Duplicated);
        EXPECT_EQ(read->CreditedNothing, c.expected.CreditedNothing);
        EXPECT_EQ(read->NewBalance, c.expected.NewBalance);
    }
}

using Map = Platform::Backend::Value::Map;

// The three expected values are duplicated, credited nothing and new balance. Credited nothing
// needs an explicit 0 on an earn that is not a duplicate: a repeated earn with 0 was already
// counted, and a missing key says nothing about a cap. A duplicated flag sent as text reads as
// false, a missing balance as 0, and 1500.5 is cut to 1500.
INSTANTIATE_TEST_SUITE_P(Replies, EarnReplyReading,
    ::testing::Values(ReplyCase{"not_a_map", Platform::Backend::Value(5), false, {}},
                      ReplyCase{"none", Platform::Backend::Value(), false, {}},
                      ReplyCase{"credited", Map{{"duplicated", false}, {"credited", 50}, {"newBalance", 120}}, true, {false, false, 120}},
                      ReplyCase{"duplicated", Map{{"duplicated", true}, {"credited", 0}, {"newBalance", 120}}, true, {true, false, 120}},
                      ReplyCase{"duplicated_as_text", Map{{"duplicated", "true"}, {"newBalance", 120}}, true, {false, false, 120}},
                      ReplyCase{"over_the_cap", Map{{"duplicated", false}, {"credited", 0}, {"newBalance", 250}}, true, {false, true, 250}},
                      ReplyCase{"no_credited_key", Map{{"newBalance", 7}}, true, {false, false, 7}},
                      ReplyCase{"no_balance_key", Map{{"duplicated", false}}, true, {false, false, 0}},
                      ReplyCase{"balance_as_float", Map{{"newBalance", 1500.5}}, true, {false, false, 1500}}),
    TestSupport::ReadableParamName());

// A reply value that does not convert is no answer: the send counts as failed and the earn stays queued.
TEST(EarnReplyReadingTest, UnconvertibleNumbersThrow)
{
    EXPECT_ANY_THROW(TokenLedgerSync::ReadEarnReply(Map{{"newBalance", "abc"}}));
    EXPECT_ANY_THROW(TokenLedgerSync::ReadEarnReply(Map{{"credited", Platform::Backend::Value::List{}}}));
    EXPECT_ANY_THROW(TokenLedgerSync::ReadServerBalance(Map{{"tokenBalance", "abc"}}));
}

TEST(ServerBalanceReadingTest, AMissingOrUnreadableBalanceIsMinusOne)
{
    // Minus one means that the reply held no balance, so it can't be confused with a real 0. A key
    // that is present but null counts as 0, while a missing key or a bare number gives -1.
    const std::pair<Platform::Backend::Value, int> cases[] = {
        {Map{{"tokenBalance", 1500.5}}, 1500},
        {Map{{"tokenBalance", nullptr}}, 0},
        {Map{{"tokenBalance", "42"}}, 42},
        {Map{{"lifetimeTokensEarned", 9}}, -1},
        {Platform::Backend::Value(1500), -1},
    };
    for (const auto& [reply, balance] : cases) {
        EXPECT_EQ(TokenLedgerSync::ReadServerBalance(reply), balance) << reply.ToText();
    }
}
