#pragma once

#include <functional>
#include <optional>
#include <string>

#include "Backend/EarnReply.h"
#include "Engine/Tasks/Task.h"

namespace Kelvaro::Backend {

// The one owner of the local token balance `kr_tokens`, the player's copy of the server's ledger. Every
// pay, spend and sync goes through here, so an earn's local pay, its entry in the ledger's pending
// queue and the change that pays it always land in one save.
class TokenWallet {
public:
    static constexpr const char* PrefTokens = "kr_tokens";

    // The stored balance; 0 when none is stored. A negative one (never written by the game) reads as
    // 0, with a warning naming the key.
    static int Balance();

    // Pays an earn into the local balance and writes it ahead into the ledger's queue; then
    // saveAlongside (when given) writes and saves the change that pays it, or the store is saved,
    // taking with it whatever the caller wrote before the call. Only then is the earn sent. When the
    // server answers that it credited nothing (its day's cap), the local pay is taken back. The
    // server's answer, or none when there was none; an amount of 0 (a reward without tokens) or an earn
    // the ledger refuses pays nothing and only saves.
    static Engine::Task<std::optional<EarnReply>> EarnAsync(std::string reason, int amount,
                                                            std::function<void()> saveAlongside = {});
    // Takes tokens from the local balance only and saves; false, changing nothing, when it holds fewer.
    static bool SpendLocally(int amount);
    // Makes the server's balance the local one and saves; a balance below 0 (a failed read) changes
    // nothing. The balance held before.
    static int AdoptServerBalance(int serverBalance);
    // Reads the server's balance and adopts it when it could be read.
    static Engine::Task<void> StoreServerBalanceAsync();

private:
    static void Store(int balance);
    static void TakeBack(const std::string& reason, int amount);
};

} // namespace Kelvaro::Backend
