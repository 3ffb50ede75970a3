#pragma once

#include <condition_variable>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace Server {

class Connection;

// Copies the write-ahead log back into the store on a thread and connection of its own, so no
// call waits for a checkpoint's syncs. The writer nudges it as the log grows; a log far past its
// mark is checkpointed in a mode that waits for readers, so it stays bounded.
class Checkpointer {
public:
    static constexpr int NudgePages = 1000;
    static constexpr int MaxLogPages = 16 * NudgePages;

    explicit Checkpointer(const std::filesystem::path& file);
    ~Checkpointer();
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    // The log holds this many pages after a commit; cheap enough to call inside one.
    void Nudge(int logPages);

private:
    void Loop();

    std::unique_ptr<Connection> _connection;
    std::mutex _mutex;
    std::condition_variable _nudged;
    int _logPages = 0;
    bool _stopping = false;
    std::thread _thread;
};

} // namespace Server
