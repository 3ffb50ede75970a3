/*
 * Takes an exclusive flock on a lock file inside the folder and keeps the descriptor open for the
 * object's lifetime, since closing it gives the lock up. The winner writes its process id into the
 * file, and a loser reads that id back to name the holder in its error.
 */
#include "Engine/Storage/FolderLock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <unistd.h>

namespace Engine {

namespace {

std::string HolderOf(int descriptor)
{
    char text[32] = {};
    const ssize_t count = ::pread(descriptor, text, sizeof text - 1, 0);
    const std::string_view holder(text, count > 0 ? static_cast<std::size_t>(count) : 0);
    // Empty text means the holder has locked the file but not yet written its id.
    return holder.empty() ? "another process" : "process " + std::string(holder.substr(0, holder.find('\n')));
}

void RecordHolder(int descriptor)
{
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(descriptor, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(descriptor, pid.data(), pid.size(), 0);
    }
}

} // namespace

FolderLock::~FolderLock()
{
    if (_descriptor >= 0) {
        ::close(_descriptor);
    }
}

bool FolderLock::Acquire(const std::filesystem::path& folder, std::string& error)
{
    _heldElsewhere = false;
    const std::filesystem::path file = folder / FileName;
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0) {
        error = "cannot open " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        // HolderOf and close may change errno, so it is saved before either runs.
        const int reason = errno;
        _heldElsewhere = reason == EWOULDBLOCK;
        error = reason == EWOULDBLOCK ? folder.string() + " is in use by " + HolderOf(descriptor)
                                      : "cannot lock " + file.string() + ": " + std::strerror(reason);
        ::close(descriptor);
        return false;
    }
    // A lock taken earlier is let go only now, so a failed Acquire leaves it held.
    if (_descriptor >= 0) {
        ::close(_descriptor);
    }
    _descriptor = descriptor;
    RecordHolder(_descriptor);
    return true;
}

} // namespace Engine
