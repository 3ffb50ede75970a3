#pragma once

#include <optional>
#include <string>

#include "Backend/EarnReply.h"
#include "Backend/PendingEarnQueue.h"
#include "Platform/Backend/Value.h"
#include "Engine/Tasks/Task.h"

namespace Kelvaro::Backend {

// The game's client of the server's token ledger. Every earn is written ahead into the pending queue
// with a nonce of its own, then sent; it leaves the queue only when the server has answered it, so a
// resend after a failure, a kill or a crash carries the same nonce and is counted once.
class TokenLedgerSync {
public:
    static constexpr const char* PrefPendingEarns = "kr_pending_earns";

    // Made on first use; never none.
    static TokenLedgerSync& Instance();

    TokenLedgerSync();

    // Start-up hook: makes the token wallet the sink of every token award, those made before included.
    static void InstallEarnSink();

    // True when the server took the report. An empty reason or an amount below 1 gives false and
    // leaves no trace; otherwise the earn is queued and saved before it is sent.
    Engine::Task<bool> ReportEarnAsync(std::string reason, int amount);
    // Queues a new earn with a fresh nonce without saving: the caller's save takes it together with
    // the change that pays it, then the caller sends it. None for an earn that would not be taken:
    // an empty reason, an amount below 1, or a reason holding a line feed or a "|" (which would
    // break the queue's record format; refused with a warning).
    std::optional<PendingEarn> WriteAhead(const std::string& reason, int amount);
    // Sends an earn written ahead; takes it out of the queue once the server has answered. The
    // answer, or none when there was none.
    Engine::Task<std::optional<EarnReply>> SendWrittenAheadAsync(PendingEarn earn);
    // Sends every queued earn again with the nonce of its first report, one at a time, and keeps
    // those whose resend failed. Earns queued while the drain waits are kept too.
    Engine::Task<void> DrainPendingAsync();
    // The server's token balance, or -1 when it cannot be read.
    Engine::Task<int> FetchServerBalanceAsync();
    // True when the server confirmed the grant; only a development server grants.
    Engine::Task<bool> GrantDevTokensAsync(int amount);

    // How the replies are read. An earn's reply that is no map is an answer with nothing to read
    // (none); "newBalance" that does not convert throws, so the earn stays queued. A balance that
    // cannot be read gives -1; a value that does not convert throws.
    static std::optional<EarnReply> ReadEarnReply(const Platform::Backend::Value& reply);
    static int ReadServerBalance(const Platform::Backend::Value& reply);

private:
    PendingEarnQueue _pending;

    Engine::Task<std::optional<EarnReply>> SendEarnAsync(PendingEarn earn);
    static Platform::Backend::Value::Map EarnPayload(const PendingEarn& earn);
    static Platform::Backend::Value::Map GrantPayload(int amount);
    static bool FitsQueueFormat(const std::string& reason);
    // A version-4 UUID as 32 lower-case hexadecimal digits.
    static std::string MakeNonce();
};

} // namespace Kelvaro::Backend
