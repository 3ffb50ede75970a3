#pragma once

#include <stdexcept>

namespace Server {

// The connection of the transaction this thread runs, set for a scope: the store's calls made
// inside the work find it without passing it down. Scopes nest; leaving one restores the outer.
template <class Session>
class CurrentSession {
public:
    explicit CurrentSession(Session& session) : _previous(current) { current = &session; }
    ~CurrentSession() { current = _previous; }
    CurrentSession(const CurrentSession&) = delete;
    CurrentSession& operator=(const CurrentSession&) = delete;

    // Null outside every scope.
    static Session* Get() { return current; }
    // Throws outside every scope: the store's calls belong inside a transaction.
    static Session& Required()
    {
        if (current == nullptr) {
            throw std::logic_error("the store is used outside a transaction");
        }
        return *current;
    }

private:
    static inline thread_local Session* current = nullptr;
    Session* _previous;
};

} // namespace Server
