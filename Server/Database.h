#pragma once

#include "Server/Store.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace Server {

class Checkpointer;
class Connection;
class GroupCommitWriter;
class ReaderPool;

// The server's SQLite store: WAL journal, foreign keys on, the schema migrated when it opens. It
// refuses to open a store it cannot write or that is damaged. Writes go to the one writer, which
// commits the calls that queued meanwhile together; reads run on read connections of their own
// and never wait for it; checkpoints run off both.
class Database final : public Store {
public:
    static constexpr int DefaultReaders = 8;

    explicit Database(const std::filesystem::path& file, int readers = DefaultReaders);
    ~Database() override;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Runs SQL without parameters (schema work), inside Transact.
    void Execute(const std::string& sql);
    int SchemaVersion();
    // Run on the writer now and then between calls (and once at start).
    void SetHousekeeping(std::function<void()> work, std::chrono::seconds every) override;
    Health CheckHealth() override;

protected:
    // On the writer, committed with the calls that queued meanwhile.
    void Write(const std::function<void()>& work) override;
    // On a read connection.
    void ReadWith(const std::function<void()>& work) override;
    SqlSession& Session() override;

private:
    void CheckWritableAndSound(const std::filesystem::path& file);
    static Connection& Current();

    std::unique_ptr<Connection> _writer;
    std::unique_ptr<ReaderPool> _readers;
    std::unique_ptr<Checkpointer> _checkpointer;
    std::unique_ptr<GroupCommitWriter> _groups;
};

} // namespace Server
