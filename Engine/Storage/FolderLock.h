#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// An advisory lock on a folder, held while the object lives: one process at a time owns a data
// folder, so two runs never write the same files. The lock goes with the process, however it ends.
class FolderLock {
public:
    static constexpr const char* FileName = ".lock";

    FolderLock() = default;
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False with the reason in error when another process holds the folder's lock or the lock file
    // cannot be made. The holder's process id is kept in the lock file, for that message.
    bool Acquire(const std::filesystem::path& folder, std::string& error);
    // After a failed Acquire: another process holds the lock (rather than the folder refusing the
    // lock file, as a read-only one does).
    bool HeldElsewhere() const { return _heldElsewhere; }

private:
    int _descriptor = -1;
    bool _heldElsewhere = false;
};

} // namespace Engine
