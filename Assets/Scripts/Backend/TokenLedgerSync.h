#pragma once

#include <string>

#include "Backend/PendingEarnQueue.h"
#include "Platform/Backend/Functions.h"
#include "Engine/Tasks/Task.h"

namespace Kelvaro::Backend {

// The game's client of the server's token ledger. Every earn is reported with a nonce of its own;
// a report that does not reach the server waits in the pending queue with that nonce.
class TokenLedgerSync {
public:
    static constexpr const char* Region = "us-central1";
    static constexpr const char* PrefPendingEarns = "kr_pending_earns";

    // Made on first use; never none.
    static TokenLedgerSync& Instance();

    TokenLedgerSync();

    // Start-up hook: makes the ledger the sink of every token award, those made before included.
    static void InstallEarnSink();

    // True when the server took the report. An empty reason or an amount below 1 gives false and
    // leaves no trace; a failed send keeps the earn in the pending queue.
    // A reason holding a line feed or a "|" would break the queue's record format: such an earn is
    // refused with a warning before anything is sent.
    Engine::Task<bool> ReportEarnAsync(std::string reason, int amount);
    // Sends every queued earn again with the nonce of its first report, one at a time, and keeps
    // those whose resend failed. Earns queued while the drain waits are kept too.
    Engine::Task<void> DrainPendingAsync();
    // The server's token balance, or -1 when it cannot be read.
    Engine::Task<int> FetchServerBalanceAsync();
    // True when the server confirmed the grant; only a development server grants.
    Engine::Task<bool> GrantDevTokensAsync(int amount);

private:
    PendingEarnQueue _pending;

    Engine::Task<bool> SendEarnAsync(std::string reason, int amount, std::string nonce, bool queueOnFail);
    void QueueLocally(const std::string& reason, int amount, const std::string& nonce);
    // The server-function client of Region, looked up on each use.
    static Platform::Backend::Functions Funcs();
    static Platform::Backend::Value::Map EarnPayload(const std::string& reason, int amount, const std::string& nonce);
    static Platform::Backend::Value::Map GrantPayload(int amount);
    static bool FitsQueueFormat(const std::string& reason);
    // A version-4 UUID as 32 lower-case hexadecimal digits.
    static std::string MakeNonce();
};

} // namespace Kelvaro::Backend
