#include "Backend/TokenLedgerSync.h"

#include <array>
#include <cstdint>
#include <random>

#include "Core/TokenEconomy.h"
#include "Engine/Base/Log.h"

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
    Core::TokenEconomy::SetEarnSink(
        [](const std::string& reason, int amount) { Instance().ReportEarnAsync(reason, amount).Forget(); });
}

Engine::Task<bool> TokenLedgerSync::ReportEarnAsync(std::string reason, int amount)
{
    if (reason.empty() || amount < 1) {
        co_return false;
    }
    if (!FitsQueueFormat(reason)) {
        Engine::Log::Warning("[TokenLedgerSync] refused an earn whose reason holds a line feed or a \"|\"");
        co_return false;
    }
    co_return co_await SendEarnAsync(std::move(reason), amount, MakeNonce(), true);
}

Engine::Task<bool> TokenLedgerSync::SendEarnAsync(std::string reason, int amount, std::string nonce, bool queueOnFail)
{
    std::string failure;
    try {
        const Platform::Backend::Value reply = co_await Funcs().CallAsync("syncTokenEarn", EarnPayload(reason, amount, nonce));
        if (reply.IsMap()) {
            const Platform::Backend::Value* balance = reply.Find("newBalance");
            const int serverBalance = balance != nullptr ? balance->ToInt32() : 0;
            Engine::Log::Info("[TokenLedgerSync] " + reason + "+" + std::to_string(amount) + " "
                + (reply.IsTrueAt("duplicated") ? "(dup)" : "OK") + " · server balance=" + std::to_string(serverBalance));
        }
        co_return true;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    Engine::Log::Warning("[TokenLedgerSync] SendEarn(" + reason + "+" + std::to_string(amount) + ") failed: " + failure);
    if (queueOnFail) {
        QueueLocally(reason, amount, nonce);
    }
    co_return false;
}

Engine::Task<void> TokenLedgerSync::DrainPendingAsync()
{
    const std::vector<std::string> lines = _pending.ReadLines();
    if (lines.empty()) {
        co_return;
    }
    std::vector<std::string> kept;
    for (const std::string& line : lines) {
        const std::optional<PendingEarn> earn = PendingEarnQueue::ParseRecord(line);
        if (!earn) {
            continue;
        }
        if (!co_await SendEarnAsync(earn->Reason, earn->Amount, earn->Nonce, false)) {
            kept.push_back(line);
        }
    }
    _pending.Rewrite(lines, kept);
    Engine::Log::Info("[TokenLedgerSync] drained " + std::to_string(lines.size() - kept.size()) + " earns; "
        + std::to_string(kept.size()) + " still pending");
}

Engine::Task<int> TokenLedgerSync::FetchServerBalanceAsync()
{
    std::string failure;
    try {
        const Platform::Backend::Value reply = co_await Funcs().CallAsync("getUserState", {});
        const Platform::Backend::Value* balance = reply.Find("tokenBalance");
        co_return balance != nullptr ? balance->ToInt32() : -1;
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
        const Platform::Backend::Value reply = co_await Funcs().CallAsync("devGrantTokens", GrantPayload(amount));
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

Platform::Backend::Value::Map TokenLedgerSync::GrantPayload(int amount) { return {{"amount", amount}}; }

// Built outside the coroutine: GCC 12 cannot keep a braced list of pairs across a co_await.
Platform::Backend::Value::Map TokenLedgerSync::EarnPayload(const std::string& reason, int amount, const std::string& nonce)
{
    return {{"reason", reason}, {"amount", amount}, {"clientNonce", nonce}};
}

Platform::Backend::Functions TokenLedgerSync::Funcs() { return Platform::Backend::Functions::ForRegion(Region); }

void TokenLedgerSync::QueueLocally(const std::string& reason, int amount, const std::string& nonce)
{
    _pending.Append({reason, amount, nonce});
}

// Nonces come from the system's entropy, never from the seedable game random source: two runs with
// the same seed must still report distinct earns.
std::string TokenLedgerSync::MakeNonce()
{
    std::random_device entropy;
    std::array<std::uint8_t, 16> bytes{};
    for (std::size_t i = 0; i < bytes.size(); i += 4) {
        const std::uint32_t bits = entropy();
        for (std::size_t k = 0; k < 4; ++k) {
            bytes[i + k] = static_cast<std::uint8_t>(bits >> (8 * k));
        }
    }
    // Version 4 and the standard variant, as a random UUID carries them.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char Hex[] = "0123456789abcdef";
    std::string nonce;
    nonce.reserve(32);
    for (std::uint8_t byte : bytes) {
        nonce += Hex[byte >> 4];
        nonce += Hex[byte & 0x0F];
    }
    return nonce;
}

} // namespace Kelvaro::Backend
