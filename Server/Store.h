#pragma once

#include "Server/SqlSession.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <type_traits>

namespace Server {

// The server's store, SQLite or PostgreSQL, as the endpoints and functions use it: work runs in a
// transaction, and the store's calls made inside it reach that transaction's session.
//
// Conflicts: two calls at once may touch the same rows. A write that rests on an earlier read of
// the same transaction must carry its condition in its own WHERE (or take the row first with an
// UPDATE), because on a shared database another process may change the row in between. When the
// store aborts a transaction for a conflict (a deadlock, a serialisation failure), the work runs
// again from the start: it must do nothing outside the store that cannot be repeated, and do such
// things (a text message) after Transact returns.
class Store {
public:
    struct Health {
        bool ok = true;
        // Empty when ok: what the store last failed with.
        std::string problem;
    };

    virtual ~Store() = default;

    // Runs the work in a transaction of its own: committed before this returns, undone when it
    // throws (the exception passes on). A call nested in another is part of it.
    template <class Work>
    auto Transact(Work&& work) -> decltype(work())
    {
        return WithResult(std::forward<Work>(work), [this](const std::function<void()>& run) { Write(run); });
    }

    // Runs the work in one snapshot of the store. The work must not write.
    template <class Work>
    auto Read(Work&& work) -> decltype(work())
    {
        return WithResult(std::forward<Work>(work), [this](const std::function<void()>& run) { ReadWith(run); });
    }

    // A statement on the session of the work this thread runs; only inside Transact or Read.
    SqlStatement& Prepare(const std::string& sql) { return Session().Prepare(sql); }
    std::int64_t Changes() { return Session().Changes(); }

    // The server's own upkeep (sweeps of what has expired): run once now, then every so often.
    virtual void SetHousekeeping(std::function<void()> work, std::chrono::seconds every) = 0;
    virtual Health CheckHealth() = 0;

protected:
    virtual void Write(const std::function<void()>& work) = 0;
    virtual void ReadWith(const std::function<void()>& work) = 0;
    // The session of the work this thread runs; throws outside one.
    virtual SqlSession& Session() = 0;

private:
    template <class Work, class Runner>
    static auto WithResult(Work&& work, Runner&& runner) -> decltype(work())
    {
        using Result = decltype(work());
        if constexpr (std::is_void_v<Result>) {
            runner([&] { work(); });
        } else {
            // Emplaced again when a conflict runs the work again.
            std::optional<Result> result;
            runner([&] { result.emplace(work()); });
            return std::move(*result);
        }
    }
};

} // namespace Server
