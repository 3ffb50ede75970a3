#include "Engine/Storage/AtomicFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace Engine {

namespace {

std::string Describe(const std::string& step, const std::filesystem::path& path)
{
    return step + " " + path.string() + ": " + std::strerror(errno);
}

class FileDescriptor {
public:
    explicit FileDescriptor(int descriptor) : _descriptor(descriptor) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (_descriptor >= 0) {
            ::close(_descriptor);
        }
    }
    int Get() const { return _descriptor; }
    bool IsOpen() const { return _descriptor >= 0; }
    // Close reports errors that a write may only surface here.
    bool Close()
    {
        const int descriptor = _descriptor;
        _descriptor = -1;
        return ::close(descriptor) == 0;
    }

private:
    int _descriptor;
};

bool WriteAll(int descriptor, std::string_view contents)
{
    while (!contents.empty()) {
        const ssize_t written = ::write(descriptor, contents.data(), contents.size());
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

bool SyncDirectory(const std::filesystem::path& directory)
{
    FileDescriptor handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return handle.IsOpen() && ::fsync(handle.Get()) == 0;
}

} // namespace

bool AtomicFile::Write(const std::filesystem::path& file, std::string_view contents, std::string& error)
{
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    FileDescriptor handle(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
    if (!handle.IsOpen()) {
        error = Describe("cannot create", temporary);
        return false;
    }
    if (!WriteAll(handle.Get(), contents) || ::fsync(handle.Get()) != 0 || !handle.Close()) {
        error = Describe("cannot write", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        error = Describe("cannot replace", file);
        ::unlink(temporary.c_str());
        return false;
    }
    const std::filesystem::path directory = file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
    if (!SyncDirectory(directory)) {
        error = Describe("cannot sync directory", directory);
        return false;
    }
    return true;
}

std::optional<std::string> AtomicFile::Read(const std::filesystem::path& file, std::string& error)
{
    error.clear();
    FileDescriptor handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (!handle.IsOpen()) {
        if (errno != ENOENT) {
            error = Describe("cannot open", file);
        }
        return std::nullopt;
    }
    std::string contents;
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(handle.Get(), buffer, sizeof buffer);
        if (count == 0) {
            return contents;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            error = Describe("cannot read", file);
            return std::nullopt;
        }
        contents.append(buffer, static_cast<std::size_t>(count));
    }
}

} // namespace Engine
