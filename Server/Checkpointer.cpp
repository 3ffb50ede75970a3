#include "Server/Checkpointer.h"

#include "Server/Connection.h"

#include <sqlite3.h>

#include <cstdio>

namespace Server {

Checkpointer::Checkpointer(const std::filesystem::path& file)
    : _connection(std::make_unique<Connection>(file, Connection::Role::Writer)), _thread([this] { Loop(); })
{
}

Checkpointer::~Checkpointer()
{
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _nudged.notify_one();
    _thread.join();
}

void Checkpointer::Nudge(int logPages)
{
    if (logPages < NudgePages) {
        return;
    }
    {
        std::lock_guard lock(_mutex);
        _logPages = logPages;
    }
    _nudged.notify_one();
}

void Checkpointer::Loop()
{
    for (;;) {
        int logPages = 0;
        {
            std::unique_lock lock(_mutex);
            _nudged.wait(lock, [this] { return _stopping || _logPages > 0; });
            if (_stopping) {
                return;
            }
            logPages = _logPages;
            _logPages = 0;
        }
        // Passive never blocks the writer; past the bound, restarting the log waits for readers
        // (each a short transaction) so the next commits write from its start again.
        const int mode = logPages >= MaxLogPages ? SQLITE_CHECKPOINT_RESTART : SQLITE_CHECKPOINT_PASSIVE;
        const int result = sqlite3_wal_checkpoint_v2(_connection->Handle(), "main", mode, nullptr, nullptr);
        if (result != SQLITE_OK && result != SQLITE_BUSY) {
            std::fprintf(stderr, "kelvaro-server: checkpoint failed: %s\n", sqlite3_errmsg(_connection->Handle()));
        }
    }
}

} // namespace Server
