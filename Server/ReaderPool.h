#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <vector>

namespace Server {

class Connection;

// Read-only connections to the store. In WAL mode a reader sees the last commit and never waits
// for the writer, so reads go on while a group commits.
class ReaderPool {
public:
    ReaderPool(const std::filesystem::path& file, int size);
    ~ReaderPool();
    ReaderPool(const ReaderPool&) = delete;
    ReaderPool& operator=(const ReaderPool&) = delete;

    // A connection for this thread alone until it is given back; waits while all are lent.
    Connection& Borrow();
    void GiveBack(Connection& connection);

private:
    std::vector<std::unique_ptr<Connection>> _all;
    std::vector<Connection*> _free;
    std::mutex _mutex;
    std::condition_variable _returned;
};

} // namespace Server
