#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

// A list of listeners that a widget raises. Listeners accumulate; each is called in the order added. A
// listener added while the event is raised is first called the next time.
template <typename... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { _listeners.push_back(std::move(listener)); }
    void RemoveAllListeners() { _listeners.clear(); }
    int ListenerCount() const { return static_cast<int>(_listeners.size()); }

    void Invoke(Args... args) const
    {
        const std::vector<Listener> listeners = _listeners;
        for (const Listener& listener : listeners) {
            if (listener) {
                listener(args...);
            }
        }
    }

private:
    std::vector<Listener> _listeners;
};

} // namespace Engine
