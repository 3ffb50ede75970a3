/*
 * Replaces files so that a reader finds either the old contents or the new, and also reads, cleans
 * up and sets aside files. A write goes to a temporary file in the target's folder, is synced and
 * closed, and only then renamed over the target; syncing the folder last makes the rename itself
 * durable. An optional hook is told of the stages reached. Describe reads errno, so it has to be
 * called before another system call can change it.
 */
#include "Engine/Storage/AtomicFile.h"

#include "Engine/Base/UtcClock.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace Engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* TemporaryMark = ".tmp-";
constexpr int TemporaryNameAttempts = 100;

std::atomic<AtomicFile::StepHook> stepHook{nullptr};
std::atomic<unsigned> temporarySerial{0};

void Reached(AtomicFile::WriteStep step)
{
    if (const AtomicFile::StepHook hook = stepHook.load()) {
        hook(step);
    }
}

// Milliseconds are dropped, so two calls within one second can give the same stamp; AsideName adds
// a suffix for that case.
std::string UtcStamp()
{
    using namespace std::chrono;
    const sys_time<milliseconds> now{milliseconds{UtcClock::ToUnixMilliseconds(UtcClock::NowTicks())}};
    const auto day = floor<days>(now);
    const year_month_day date{day};
    const hh_mm_ss time{floor<seconds>(now - day)};
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02u%02uT%02d%02d%02dZ", static_cast<int>(date.year()),
        static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
        static_cast<int>(time.minutes().count()), static_cast<int>(time.seconds().count()));
    return stamp;
}

std::string Describe(const std::string& step, const fs::path& path)
{
    return step + " " + path.string() + ": " + std::strerror(errno);
}

// Owns one descriptor and closes it on scope exit, so early returns release it too. A negative
// number means that the open failed or that Close has taken it.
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
        // Given up before closing, so the destructor does not close the same number again even
        // when this close fails.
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
        // A write may take less than it was given: of 10 bytes with 6 written, the loop goes on
        // with the last 4.
        contents.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The two halves go out separately so that a crash test can stop a write in the middle.
bool WriteInHalves(int descriptor, std::string_view contents)
{
    const std::size_t half = contents.size() / 2;
    if (!WriteAll(descriptor, contents.substr(0, half))) {
        return false;
    }
    Reached(AtomicFile::WriteStep::HalfWritten);
    return WriteAll(descriptor, contents.substr(half));
}

bool SyncDirectory(const fs::path& directory)
{
    FileDescriptor handle(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return handle.IsOpen() && ::fsync(handle.Get()) == 0;
}

// Leaves out the process number, so leftovers of earlier processes match as well: save.dat gives
// save.dat.tmp-.
std::string TemporaryPrefix(const fs::path& file) { return file.filename().string() + TemporaryMark; }

// A name of this process's own, so two writers never share a temporary file; whatever already holds
// a name (a stale file, a folder) is stepped around.
int OpenTemporary(const fs::path& file, fs::path& temporary)
{
    const std::string prefix = file.string() + TemporaryMark + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < TemporaryNameAttempts; ++attempt) {
        temporary = prefix + std::to_string(temporarySerial.fetch_add(1));
        // O_EXCL makes the open fail with EEXIST when the name is taken. The rename keeps this
        // file's mode, so the target ends up with access for its owner only.
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
    }
    return -1;
}

} // namespace

bool AtomicFile::Write(const fs::path& file, std::string_view contents, std::string& error)
{
    fs::path temporary;
    FileDescriptor handle(OpenTemporary(file, temporary));
    if (!handle.IsOpen()) {
        error = Describe("cannot create", temporary);
        return false;
    }
    Reached(WriteStep::TemporaryOpened);
    const bool written = WriteInHalves(handle.Get(), contents);
    if (written) {
        Reached(WriteStep::Written);
    }
    const bool synced = written && ::fsync(handle.Get()) == 0;
    if (synced) {
        Reached(WriteStep::Synced);
    }
    // Close is tried only after a good sync; otherwise the destructor closes the descriptor on
    // return, after the temporary has been unlinked.
    if (!synced || !handle.Close()) {
        error = Describe("cannot write", temporary);
        ::unlink(temporary.c_str());
        return false;
    }
    Reached(WriteStep::Closed);
    Reached(WriteStep::Renaming);
    // Both names are in one folder, so the replacement is a single atomic step; until it succeeds
    // the old file is untouched.
    if (::rename(temporary.c_str(), file.c_str()) != 0) {
        error = Describe("cannot replace", file);
        ::unlink(temporary.c_str());
        return false;
    }
    Reached(WriteStep::Renamed);
    const fs::path directory = file.has_parent_path() ? file.parent_path() : fs::path(".");
    // The new contents are already in place here, so a failure means only that the rename may not
    // survive a crash.
    if (!SyncDirectory(directory)) {
        error = Describe("cannot sync directory", directory);
        return false;
    }
    Reached(WriteStep::DirectorySynced);
    return true;
}

AtomicFile::ReadResult AtomicFile::Read(const fs::path& file)
{
    // O_NONBLOCK keeps the open from hanging on a pipe with no writer; the type check below then
    // turns it away.
    FileDescriptor handle(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!handle.IsOpen()) {
        if (errno == ENOENT) {
            return {ReadOutcome::Missing, {}, {}};
        }
        return {ReadOutcome::Failed, {}, Describe("cannot open", file)};
    }
    struct stat status {};
    // Asks the open descriptor, not the path, so the file checked is the file read.
    if (::fstat(handle.Get(), &status) != 0) {
        return {ReadOutcome::Failed, {}, Describe("cannot inspect", file)};
    }
    if (!S_ISREG(status.st_mode)) {
        return {ReadOutcome::NotAFile, {}, file.string() + " is not a regular file"};
    }
    ReadResult result{ReadOutcome::Read, {}, {}};
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(handle.Get(), buffer, sizeof buffer);
        if (count == 0) {
            return result;
        }
        if (count < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {ReadOutcome::Failed, {}, Describe("cannot read", file)};
        }
        result.contents.append(buffer, static_cast<std::size_t>(count));
    }
}

// The prefix also matches the temporary of a write still under way, so this must run when there is
// none.
void AtomicFile::RemoveLeftovers(const fs::path& file)
{
    const fs::path directory = file.has_parent_path() ? file.parent_path() : fs::path(".");
    const std::string prefix = TemporaryPrefix(file);
    std::error_code error;
    // An absent or unreadable folder sets the error and ends the loop quietly; subfolders that
    // match the prefix are left alone.
    for (fs::directory_iterator entry(directory, error), end; !error && entry != end; entry.increment(error)) {
        std::error_code ignored;
        if (entry->path().filename().string().starts_with(prefix) && entry->is_regular_file(ignored)) {
            fs::remove(entry->path(), ignored);
        }
    }
}

fs::path AtomicFile::AsideName(const fs::path& file)
{
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    fs::path candidate = base;
    std::error_code ignored;
    // The link itself is looked at, not its target, so even a dangling link counts as taken. The
    // names tried are base, base-1, base-2 and so on.
    for (int suffix = 1; fs::exists(fs::symlink_status(candidate, ignored)); ++suffix) {
        candidate = base + "-" + std::to_string(suffix);
    }
    return candidate;
}

bool AtomicFile::MoveAside(const fs::path& file, fs::path& aside, std::string& error)
{
    aside = AsideName(file);
    std::error_code renameError;
    fs::rename(file, aside, renameError);
    if (renameError) {
        error = renameError.message();
        return false;
    }
    return true;
}

void AtomicFile::SetStepHookForTests(StepHook hook) { stepHook.store(hook); }

} // namespace Engine
