/*
 * Keeps the local balance in PlayerPrefs and holds no copy in memory. Each change reads the
 * balance, computes the new one, stores it and then saves, as Store alone does not save. An earn
 * is paid at once and corrected later if the server credits nothing.
 */
#include "Backend/TokenWallet.h"

#include "Backend/TokenLedgerSync.h"
#include "Core/Saturating.h"
#include "Engine/Base/Log.h"
#include "Engine/Storage/PlayerPrefs.h"

#include <algorithm>

namespace Kelvaro::Backend {

using Engine::PlayerPrefs;

int TokenWallet::Balance()
{
    const int stored = PlayerPrefs::GetInt(PrefTokens, 0);
    if (stored < 0) {
        Engine::Log::Warning("[TokenWallet] " + std::string(PrefTokens) + " held " + std::to_string(stored) + "; read as 0");
        return 0;
    }
    return stored;
}

void TokenWallet::Store(int balance)
{
    PlayerPrefs::SetInt(PrefTokens, balance);
}

Engine::Task<std::optional<EarnReply>> TokenWallet::EarnAsync(std::string reason, int amount, std::function<void()> saveAlongside)
{
    TokenLedgerSync& ledger = TokenLedgerSync::Instance();
    const std::optional<PendingEarn> earn = ledger.WriteAhead(reason, amount);
    // Only a queued earn is paid, so no local pay goes without a report to the server.
    if (earn) {
        Store(Core::AddSaturated(Balance(), amount));
    }
    if (saveAlongside) {
        saveAlongside();
    }
    // No co_await may come between WriteAhead and this save, or a kill could part the pay from its
    // record.
    PlayerPrefs::Save();
    if (!earn) {
        co_return std::nullopt;
    }
    const std::optional<EarnReply> reply = co_await ledger.SendWrittenAheadAsync(*earn);
    if (reply && reply->CreditedNothing) {
        TakeBack(reason, amount);
    }
    co_return reply;
}

void TokenWallet::TakeBack(const std::string& reason, int amount)
{
    // Tokens may have been spent while the answer was awaited: taking 5 back from a balance of 3
    // leaves 0.
    Store(std::max(0, Balance() - amount));
    PlayerPrefs::Save();
    Engine::Log::Info("[TokenWallet] " + reason + "+" + std::to_string(amount) + " taken back: the server credited nothing for it today");
}

bool TokenWallet::SpendLocally(int amount)
{
    const int balance = Balance();
    // A negative amount would add tokens.
    if (amount < 0 || balance < amount) {
        return false;
    }
    Store(balance - amount);
    PlayerPrefs::Save();
    return true;
}

int TokenWallet::AdoptServerBalance(int serverBalance)
{
    const int local = Balance();
    if (serverBalance >= 0) {
        Store(serverBalance);
        PlayerPrefs::Save();
    }
    return local;
}

Engine::Task<void> TokenWallet::StoreServerBalanceAsync()
{
    AdoptServerBalance(co_await TokenLedgerSync::Instance().FetchServerBalanceAsync());
}

} // namespace Kelvaro::Backend
