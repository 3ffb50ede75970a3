#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

namespace Engine {

// A multicast event that handlers may join and leave from any thread, and that may be raised on
// any thread: the handlers run on the raising thread, outside the lock, so one may unsubscribe.
template <class... Args>
class ThreadSafeEvent {
public:
    using Handler = std::function<void(Args...)>;

    int Add(Handler handler)
    {
        std::lock_guard lock(_mutex);
        const int id = _nextId++;
        _handlers.emplace(id, std::move(handler));
        return id;
    }

    void Remove(int id)
    {
        std::lock_guard lock(_mutex);
        _handlers.erase(id);
    }

    void Invoke(Args... args) const
    {
        std::vector<Handler> handlers;
        {
            std::lock_guard lock(_mutex);
            for (const auto& [id, handler] : _handlers) {
                handlers.push_back(handler);
            }
        }
        for (const Handler& handler : handlers) {
            handler(args...);
        }
    }

private:
    mutable std::mutex _mutex;
    std::map<int, Handler> _handlers;
    int _nextId = 1;
};

} // namespace Engine
