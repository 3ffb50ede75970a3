/*
 * Sends queued earns, fetches the server's token balance and adopts it locally, strictly in that
 * order. A balance fetched before the queue was sent could lack those earns, and adopting it would
 * drop them from the local figure. An exception in either wait skips the adoption.
 */
#include "UI/Menu/MenuTokenSync.h"

#include "Backend/TokenLedgerSync.h"
#include "Backend/TokenWallet.h"
#include "Engine/Base/Log.h"
#include "UI/Menu/MenuController.h"

#include <exception>
#include <string>

namespace Kelvaro::UI {

namespace {

using Backend::TokenLedgerSync;

// The local balance is read now, after the fetch: a grant made meanwhile counts as local.
void AdoptServerBalance(const Engine::Ref<MenuController>& menu, int serverTokens)
{
    // A negative figure isn't taken as a balance and leaves the local one alone; zero is a real
    // balance and is adopted.
    if (serverTokens < 0) {
        return;
    }
    const int localTokens = Backend::TokenWallet::Balance();
    if (localTokens == serverTokens) {
        return;
    }
    Backend::TokenWallet::AdoptServerBalance(serverTokens);
    Engine::Log::Info("[Menu] Token balance synced from server: local=" + std::to_string(localTokens)
        + " → server=" + std::to_string(serverTokens));
    if (!menu) {
        return;
    }
    menu->RefreshBalances();
    if (menu->rewards.IsShown()) {
        menu->RefreshRewardsUI();
    }
}

} // namespace

Engine::Task<void> MenuTokenSync::SyncTokensFromServerAsync(Engine::Ref<MenuController> menu)
{
    std::string failure;
    try {
        TokenLedgerSync& ledger = TokenLedgerSync::Instance();
        const Engine::Task<void> draining = ledger.DrainPendingAsync();
        co_await draining;
        const Engine::Task<int> fetching = ledger.FetchServerBalanceAsync();
        const int serverTokens = co_await fetching;
        AdoptServerBalance(menu, serverTokens);
        co_return;
    } catch (...) {
        // The message is taken inside the handler, because the current exception is available only
        // there.
        failure = Engine::Log::MessageOf(std::current_exception());
    }
    Engine::Log::Warning("[Menu] Server token sync failed (non-fatal): " + failure);
}

} // namespace Kelvaro::UI
