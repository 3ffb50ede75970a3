#pragma once

#include <functional>
#include <optional>
#include <string>

namespace Kelvaro::Backend {

// Reads the store's install referrer once per install. The answer arrives on the store's thread and
// is posted to the engine's main-thread queue, where the done flag is stored before the caller's
// callback runs.
class PlayInstallReferrerReader {
public:
    using Callback = std::function<void(const std::optional<std::string>& raw)>;

    static constexpr const char* CheckedKey = "kr_referralChecked";
    static constexpr const char* ReferrerKey = "kr_installReferrer";

    PlayInstallReferrerReader() = delete;

    static bool AlreadyChecked();
    // Main thread. onComplete runs at most once, on the main thread: inside this call when the
    // answer is immediate, otherwise in the first frame after the store answered.
    static void ReadAsync(Callback onComplete);
    // The inviter's account id from a raw referrer, by the rule the server applies (Shared::ReferrerCode).
    static std::optional<std::string> ParseReferrerUid(const std::optional<std::string>& raw);

    // Any thread. The result is handed on at the main thread's next drain of its queue, in posting
    // order; a callback that fails is logged and stops nothing else.
    static void EnqueueResult(std::optional<std::string> raw, Callback callback);

private:
    static void StartConnection(const Callback& onComplete);
    static void MarkChecked();
    static void Deliver(const std::optional<std::string>& raw, const Callback& callback);
    static void DeliverLogged(const std::optional<std::string>& raw, const Callback& callback);
};

} // namespace Kelvaro::Backend
