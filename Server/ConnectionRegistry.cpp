#include "Server/ConnectionRegistry.h"

#include "Server/HttpConnection.h"

#include <vector>

namespace Server {

ConnectionRegistry::ConnectionRegistry(int maxConnections, int maxPerCaller) : _maxConnections(maxConnections), _maxPerCaller(maxPerCaller) {}

std::optional<std::uint64_t> ConnectionRegistry::Admit(const std::string& caller)
{
    std::lock_guard lock(_mutex);
    int& held = _perCaller[caller];
    if (_stopping || std::ssize(_open) >= _maxConnections || held >= _maxPerCaller) {
        if (held == 0) {
            _perCaller.erase(caller);
        }
        return std::nullopt;
    }
    ++held;
    const std::uint64_t id = _nextId++;
    _open.emplace(id, Entry{caller, {}});
    return id;
}

bool ConnectionRegistry::Track(std::uint64_t id, const std::weak_ptr<HttpConnection>& connection)
{
    std::lock_guard lock(_mutex);
    const auto found = _open.find(id);
    if (_stopping || found == _open.end()) {
        return false;
    }
    found->second.connection = connection;
    return true;
}

void ConnectionRegistry::Release(std::uint64_t id)
{
    {
        std::lock_guard lock(_mutex);
        const auto found = _open.find(id);
        if (found == _open.end()) {
            return;
        }
        if (--_perCaller[found->second.caller] == 0) {
            _perCaller.erase(found->second.caller);
        }
        _open.erase(found);
    }
    _released.notify_all();
}

void ConnectionRegistry::StopAll()
{
    std::vector<std::shared_ptr<HttpConnection>> live;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        for (const auto& [id, entry] : _open) {
            if (auto connection = entry.connection.lock()) {
                live.push_back(std::move(connection));
            }
        }
    }
    for (const auto& connection : live) {
        connection->Stop();
    }
}

bool ConnectionRegistry::WaitUntilEmpty(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(_mutex);
    return _released.wait_until(lock, deadline, [this] { return _open.empty(); });
}

} // namespace Server
