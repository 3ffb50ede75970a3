/*
 * Carries token earns to the server in a way that lets a resend be recognised. An earn becomes a
 * queued record with a random nonce, the caller saves, and only then does the record go out as a
 * syncTokenEarn call. Any answer takes the record out of the queue, while an exception leaves it
 * there for DrainPendingAsync to send again under the same nonce. Balance reads and development
 * grants are plain calls that bypass the queue.
 */
#include "Backend/TokenLedgerSync.h"

#include "Backend/GameFunctions.h"

#include <array>
#include <cstdint>
#include <random>

#include "Backend/StartUpSignIn.h"
#include "Backend/TokenWallet.h"
#include "Core/TokenEconomy.h"
#include "Engine/Base/Log.h"
#include "Engine/Storage/PlayerPrefs.h"

#include <exception>
#include <optional>
#include <vector>

namespace Kelvaro::Backend {

TokenLedgerSync& TokenLedgerSync::Instance()
{
    static TokenLedgerSync instance;
    return instance;
}

TokenLedgerSync::TokenLedgerSync() : _pending(PrefPendingEarns) {}

void TokenLedgerSync::InstallEarnSink()
{
    // The task is let go, so the awarding code gets no answer; EarnAsync pays and saves before its
    // first co_await.
    Core::TokenEconomy::SetEarnSink([](const std::string& reason, int amount, const std::function<void()>& saveAlongside) {
        TokenWallet::EarnAsync(reason, amount, saveAlongside).Forget();
    });
}

Engine::Task<bool> TokenLedgerSync::ReportEarnAsync(std::string reason, int amount)
{
    const std::optional<PendingEarn> earn = WriteAhead(reason, amount);
    if (!earn) {
        co_return false;
    }
    // WriteAhead leaves saving to its caller, and it must happen before the send: if the process
    // dies while the answer is on its way, the saved record still holds the nonce to resend with.
    Engine::PlayerPrefs::Save();
    const std::optional<EarnReply> reply = co_await SendWrittenAheadAsync(*earn);
    // Any answer counts as taken, a duplicate or an earn over the day's cap included.
    co_return reply.has_value();
}

std::optional<PendingEarn> TokenLedgerSync::WriteAhead(const std::string& reason, int amount)
{
    // Refused without a warning, because a reward of 0 tokens reaches this point through
    // TokenWallet::EarnAsync in normal play.
    if (reason.empty() || amount < 1) {
        return std::nullopt;
    }
    if (!FitsQueueFormat(reason)) {
        Engine::Log::Warning("[TokenLedgerSync] refused an earn whose reason holds a line feed or a \"|\"");
        return std::nullopt;
    }
    // The nonce is made once, here, and stays with the record. Two equal earns, say "win" for 5
    // twice, are therefore two records that the server can tell apart.
    PendingEarn earn{reason, amount, MakeNonce()};
    _pending.Append(earn);
    return earn;
}

Engine::Task<std::optional<EarnReply>> TokenLedgerSync::SendWrittenAheadAsync(PendingEarn earn)
{
    std::optional<EarnReply> reply = co_await SendEarnAsync(earn);
    if (reply) {
        // The queue is matched by the whole formatted line, whose nonce keeps an equal earn from
        // being removed in its place.
        _pending.Remove({PendingEarnQueue::FormatRecord(earn)});
    }
    co_return reply;
}

// Turns every std::exception into an empty result. DrainPendingAsync relies on this: a throw from
// one resend would end its loop before the answered lines are removed.
Engine::Task<std::optional<EarnReply>> TokenLedgerSync::SendEarnAsync(PendingEarn earn)
{
    const std::string label = earn.Reason + "+" + std::to_string(earn.Amount);
    std::string failure;
    try {
        // Waits for a running start-up sign-in, but 15 seconds at most; after that the call goes
        // out anyway.
        co_await StartUpSignIn::WaitAsync();
        const Platform::Backend::Value reply = co_await GameFunctions::Client().CallAsync("syncTokenEarn", EarnPayload(earn));
        const std::optional<EarnReply> read = ReadEarnReply(reply);
        if (read) {
            const char* outcome = read->Duplicated ? "(dup)" : read->CreditedNothing ? "(over the day's cap)" : "OK";
            Engine::Log::Info("[TokenLedgerSync] " + label + " " + outcome + " · server balance=" + std::to_string(read->NewBalance));
        }
        // A reply that is no map still counts as an answer, so a default EarnReply is returned and
        // the caller drops the record. Only the failure path below returns an empty optional,
        // which keeps it.
        co_return read.value_or(EarnReply{});
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Warning("[TokenLedgerSync] SendEarn(" + label + ") failed: " + failure);
    co_return std::nullopt;
}

// Each line is sent in its turn; answered lines and lines that are no record leave the queue together at
// the end, out of what the store holds then, so earns queued meanwhile stay and a wipe meanwhile wins.
Engine::Task<void> TokenLedgerSync::DrainPendingAsync()
{
    // The loop runs over this copy, so changes to the queue during the awaits cannot disturb it.
    const std::vector<std::string> lines = _pending.ReadLines();
    if (lines.empty()) {
        co_return;
    }
    std::vector<std::string> done;
    for (const std::string& line : lines) {
        const std::optional<PendingEarn> earn = PendingEarnQueue::ParseRecord(line);
        // A line that does not parse is marked done without a send; kept, it would come back in
        // every later drain.
        if (!earn || (co_await SendEarnAsync(*earn)).has_value()) {
            done.push_back(line);
        }
    }
    _pending.Remove(done);
    // Both counts refer to the lines read at the start. With 5 lines, one of them unreadable and
    // one failing again, this logs 4 drained and 1 still pending.
    Engine::Log::Info("[TokenLedgerSync] drained " + std::to_string(done.size()) + " earns; "
        + std::to_string(lines.size() - done.size()) + " still pending");
}

Engine::Task<int> TokenLedgerSync::FetchServerBalanceAsync()
{
    std::string failure;
    try {
        co_await StartUpSignIn::WaitAsync();
        const Platform::Backend::Value reply = co_await GameFunctions::Client().CallAsync("getUserState", {});
        // Read inside the try, so a balance that does not convert is logged and ends as -1 too.
        co_return ReadServerBalance(reply);
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Warning("[TokenLedgerSync] FetchServerBalance failed: " + failure);
    co_return -1;
}

Engine::Task<bool> TokenLedgerSync::GrantDevTokensAsync(int amount)
{
    if (amount < 1) {
        co_return false;
    }
    std::string failure;
    try {
        const Platform::Backend::Value reply = co_await GameFunctions::Client().CallAsync("devGrantTokens", GrantPayload(amount));
        // The presence of "balance" is the confirmation; its value only goes to the log, and the
        // local balance is left as it was.
        if (const Platform::Backend::Value* balance = reply.Find("balance")) {
            Engine::Log::Info("[TokenLedgerSync] devGrantTokens OK · server balance set to " + balance->ToText());
            co_return true;
        }
        Engine::Log::Warning("[TokenLedgerSync] devGrantTokens returned malformed response");
        co_return false;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Error("[TokenLedgerSync] devGrantTokens FAILED: " + failure);
    co_return false;
}

bool TokenLedgerSync::FitsQueueFormat(const std::string& reason)
{
    return reason.find_first_of("|\n") == std::string::npos;
}

std::optional<EarnReply> TokenLedgerSync::ReadEarnReply(const Platform::Backend::Value& reply)
{
    if (!reply.IsMap()) {
        return std::nullopt;
    }
    EarnReply read;
    read.Duplicated = reply.IsTrueAt("duplicated");
    const Platform::Backend::Value* credited = reply.Find("credited");
    // A duplicate is not "credited nothing", since its first report was already handled, and
    // neither is a reply without "credited". This matters because TokenWallet takes the local pay
    // back on this flag: credited 0 sets it, credited 0 with duplicated true does not.
    read.CreditedNothing = !read.Duplicated && credited != nullptr && credited->ToInt32() == 0;
    const Platform::Backend::Value* balance = reply.Find("newBalance");
    read.NewBalance = balance != nullptr ? balance->ToInt32() : 0;
    return read;
}

int TokenLedgerSync::ReadServerBalance(const Platform::Backend::Value& reply)
{
    const Platform::Backend::Value* balance = reply.Find("tokenBalance");
    // A missing balance must differ from a real 0, which AdoptServerBalance would store; it
    // ignores -1.
    return balance != nullptr ? balance->ToInt32() : -1;
}

Platform::Backend::Value::Map TokenLedgerSync::GrantPayload(int amount) { return {{"amount", amount}}; }

// Built outside the coroutine: GCC 12 cannot keep a braced list of pairs across a co_await.
Platform::Backend::Value::Map TokenLedgerSync::EarnPayload(const PendingEarn& earn)
{
    return {{"reason", earn.Reason}, {"amount", earn.Amount}, {"clientNonce", earn.Nonce}};
}

// Nonces come from the system's entropy, never from the seedable game random source: two runs with
// the same seed must still report distinct earns.
std::string TokenLedgerSync::MakeNonce()
{
    std::random_device entropy;
    std::array<std::uint8_t, 16> bytes{};
    // Four draws of 32 bits fill the 16 bytes, lowest byte first: 0x11223344 is stored as 44 33 22
    // 11.
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t bits = entropy();
        for (std::size_t k = 0; k < 4; ++k) {
            bytes[i + k] = static_cast<std::uint8_t>(bits >> (8 * k));
        }
    }
    // Version 4 and the standard variant, as a random UUID carries them.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Keeps the low six bits and sets the top two to 10, so 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string nonce;
    nonce.reserve(32);
    for (std::uint8_t byte : bytes) {
        // High half first, so 0x4A gives "4a". The digits hold neither a "|" nor a line feed, so a
        // nonce fits the queue's record format.
        nonce += Hex[byte >> 4];
        nonce += Hex[byte & 0x0F];
    }
    return nonce;
}

} // namespace Kelvaro::Backend
