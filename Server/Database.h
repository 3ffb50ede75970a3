#pragma once

#include "Server/Statement.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace Server {

class Checkpointer;
class Connection;
class GroupCommitWriter;
class ReaderPool;

// The server's SQLite store: WAL journal, foreign keys on, the schema migrated when it opens. It
// refuses to open a store it cannot write or that is damaged. Writes go to the one writer, which
// commits the calls that queued meanwhile together; reads run on read connections of their own
// and never wait for it; checkpoints run off both.
class Database {
public:
    struct Health {
        bool ok = true;
        // Empty when ok: what the store last failed with.
        std::string problem;
    };

    static constexpr int DefaultReaders = 8;

    explicit Database(const std::filesystem::path& file, int readers = DefaultReaders);
    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs the work in a transaction of its own on the writer: committed before this returns,
    // undone when it throws (the exception passes on). A call nested in another is part of it.
    template <class Work>
    auto Transact(Work&& work) -> decltype(work())
    {
        return WithResult(std::forward<Work>(work), [this](const std::function<void()>& run) { Write(run); });
    }

    // Runs the work on a read connection, in one snapshot of the store. The work must not write.
    template <class Work>
    auto Read(Work&& work) -> decltype(work())
    {
        return WithResult(std::forward<Work>(work), [this](const std::function<void()>& run) { ReadWith(run); });
    }

    // A cached statement for this SQL on the connection of the work this thread runs. Only inside
    // Transact or Read.
    Statement& Prepare(const std::string& sql);
    // Runs SQL without parameters (schema work), inside Transact.
    void Execute(const std::string& sql);
    std::int64_t Changes() const;

    int SchemaVersion();
    // The server's own upkeep, run on the writer now and then between calls (and once at start).
    void SetHousekeeping(std::function<void()> work, std::chrono::seconds every);
    Health CheckHealth();

private:
    template <class Work, class Runner>
    static auto WithResult(Work&& work, Runner&& runner) -> decltype(work())
    {
        using Result = decltype(work());
        if constexpr (std::is_void_v<Result>) {
            runner([&] { work(); });
        } else {
            std::optional<Result> result;
            runner([&] { result.emplace(work()); });
            return std::move(*result);
        }
    }

    void Write(const std::function<void()>& work);
    void WriteHere(const std::function<void()>& work);
    void ReadWith(const std::function<void()>& work);
    void CheckWritableAndSound(const std::filesystem::path& file);
    static Connection& Current();

    std::unique_ptr<Connection> _writer;
    std::unique_ptr<ReaderPool> _readers;
    std::unique_ptr<Checkpointer> _checkpointer;
    std::unique_ptr<GroupCommitWriter> _groups;
};

} // namespace Server
