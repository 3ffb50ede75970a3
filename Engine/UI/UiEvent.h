#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A list of listeners that a widget raises. Listeners accumulate; each is called in the order added. A
// listener added while the event is raised is first called the next time. AddListener hands back an id
// that RemoveListener takes, for a listener whose owner goes away before the widget.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    int AddListener(Listener listener)
    {
        _listeners.emplace_back(++_lastId, std::move(listener));
        return _lastId;
    }
    void RemoveListener(int id)
    {
        std::erase_if(_listeners, [id](const Entry& entry) { return entry.first == id; });
    }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const
    {
        const std::vector<Entry> listeners = _listeners;
        for (const Entry& entry : listeners) {
            if (entry.second) {
                entry.second(args...);
            }
        }
    }

private:
    using Entry = std::pair<int, Listener>;

    std::vector<Entry> _listeners;
    int _lastId = 0;
};

} // namespace Engine
