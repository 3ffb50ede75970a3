#include "Backend/PlayInstallReferrerReader.h"

#include "Backend/ReferrerStateListener.h"

#include "Engine/Base/Log.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Object.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/Text/Url.h"
#include "Platform/Android/InstallReferrerClient.h"

#include <exception>
#include <memory>
#include <string_view>

namespace Kelvaro::Backend {

namespace {

constexpr std::string_view ReferralPrefix = "ref_";
// The form's "+" for a blank first, then the percent escapes.
std::string DecodeQuery(std::string text)
{
    for (char& c : text) {
        if (c == '+') {
            c = ' ';
        }
    }
    return Engine::Url::Unescape(text);
}

} // namespace

void PlayInstallReferrerReader::MainThreadPump::Update() { DrainQueueOnMainThread(); }

bool PlayInstallReferrerReader::AlreadyChecked() { return Engine::PlayerPrefs::GetInt(CheckedKey, 0) == 1; }

void PlayInstallReferrerReader::ReadAsync(Callback onComplete)
{
    if (AlreadyChecked()) {
        if (onComplete) {
            onComplete(std::nullopt);
        }
        return;
    }
    EnsurePump();
    try {
        StartConnection(onComplete);
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("[InstallReferrer] read failed: ") + error.what());
        MarkChecked();
        if (onComplete) {
            onComplete(std::nullopt);
        }
    }
}

void PlayInstallReferrerReader::StartConnection(const Callback& onComplete)
{
    std::shared_ptr<Platform::Android::InstallReferrerClient> client = Platform::Android::InstallReferrerClient::NewBuilder().Build();
    auto listener = std::make_shared<ReferrerStateListener>(
        client, [onComplete](std::optional<std::string> raw) { EnqueueResult(std::move(raw), onComplete); });
    client->StartConnection(std::move(listener));
}

void PlayInstallReferrerReader::EnsurePump()
{
    if (_pump) {
        return;
    }
    const Engine::Ref<Engine::GameObject> host = Engine::GameObject::Create(PumpObjectName);
    Engine::Object::DontDestroyOnLoad(host);
    _pump = host->AddComponent<MainThreadPump>();
}

PlayInstallReferrerReader::Pending& PlayInstallReferrerReader::ThePending()
{
    static Pending& pending = *new Pending();
    return pending;
}

void PlayInstallReferrerReader::EnqueueResult(std::optional<std::string> raw, Callback callback)
{
    Pending& pending = ThePending();
    const std::lock_guard guard(pending.lock);
    pending.results.emplace_back(std::move(raw), std::move(callback));
}

bool PlayInstallReferrerReader::TakeOldest(std::pair<std::optional<std::string>, Callback>& result)
{
    Pending& pending = ThePending();
    const std::lock_guard guard(pending.lock);
    if (pending.results.empty()) {
        return false;
    }
    result = std::move(pending.results.front());
    pending.results.pop_front();
    return true;
}

void PlayInstallReferrerReader::DrainQueueOnMainThread()
{
    std::pair<std::optional<std::string>, Callback> result;
    while (TakeOldest(result)) {
        try {
            Deliver(result.first, result.second);
        } catch (const std::exception& error) {
            Engine::Log::Error(std::string("[InstallReferrer] main-thread drain threw: ") + error.what());
        }
    }
}

void PlayInstallReferrerReader::Deliver(const std::optional<std::string>& raw, const Callback& callback)
{
    Engine::PlayerPrefs::SetInt(CheckedKey, 1);
    if (raw && !raw->empty()) {
        Engine::PlayerPrefs::SetString(ReferrerKey, *raw);
    }
    Engine::PlayerPrefs::Save();
    Engine::Log::Info("[InstallReferrer] read complete · raw='" + Engine::Log::Printable(raw.value_or("")) + "'");
    if (callback) {
        callback(raw);
    }
}

void PlayInstallReferrerReader::MarkChecked()
{
    Engine::PlayerPrefs::SetInt(CheckedKey, 1);
    Engine::PlayerPrefs::Save();
}

std::optional<std::string> PlayInstallReferrerReader::ParseReferrerUid(const std::optional<std::string>& raw)
{
    if (!raw || raw->empty()) {
        return std::nullopt;
    }
    const std::string decoded = DecodeQuery(*raw);
    std::string_view rest = decoded;
    for (;;) {
        const std::size_t end = rest.find('&');
        const std::string_view piece = Engine::TextFormat::Trim(rest.substr(0, end));
        if (piece.size() > ReferralPrefix.size() && piece.starts_with(ReferralPrefix)) {
            return std::string(piece.substr(ReferralPrefix.size()));
        }
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        rest.remove_prefix(end + 1);
    }
}

} // namespace Kelvaro::Backend
