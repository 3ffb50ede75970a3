#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

namespace Kelvaro::Backend {

// Reads the store's install referrer once per install. The answer arrives on the store's thread
// and waits in a locked queue until a small per-frame pump hands it to the main thread, where the
// done flag is stored before the caller's callback runs.
class PlayInstallReferrerReader {
public:
    using Callback = std::function<void(const std::optional<std::string>& raw)>;

    static constexpr const char* CheckedKey = "kr_referralChecked";
    static constexpr const char* ReferrerKey = "kr_installReferrer";
    static constexpr const char* PumpObjectName = "PlayInstallReferrerReader_Pump";

    // Drains the queue each frame; lives for the whole run.
    class MainThreadPump : public Engine::Component {
    protected:
        void Update() override;
    };

    PlayInstallReferrerReader() = delete;

    static bool AlreadyChecked();
    // Main thread. onComplete runs at most once, on the main thread: inside this call when the
    // answer is immediate, otherwise in the first frame after the store answered.
    static void ReadAsync(Callback onComplete);
    // The inviter's account id from a raw referrer: the first "&"-piece (URL-decoded, trimmed) that
    // starts with "ref_" and has more after it.
    static std::optional<std::string> ParseReferrerUid(const std::optional<std::string>& raw);

    // Any thread.
    static void EnqueueResult(std::optional<std::string> raw, Callback callback);
    // Main thread: hands every queued result on, oldest first; a failing one does not stop the rest.
    static void DrainQueueOnMainThread();

private:
    static void EnsurePump();
    static void StartConnection(const Callback& onComplete);
    static void MarkChecked();
    static void Deliver(const std::optional<std::string>& raw, const Callback& callback);
    static bool TakeOldest(std::pair<std::optional<std::string>, Callback>& result);

    struct Pending {
        std::mutex lock;
        std::deque<std::pair<std::optional<std::string>, Callback>> results;
    };
    // Never destroyed: the store's thread may still answer while the process exits.
    static Pending& ThePending();

    static inline Engine::Ref<MainThreadPump> _pump;
};

} // namespace Kelvaro::Backend
