#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

// Whole-file reads and crash-safe whole-file replacement.
class AtomicFile {
public:
    // The steps of a write, in order; a crash after any of them leaves the old or the new contents.
    enum class WriteStep {
        TemporaryOpened,
        HalfWritten,
        Written,
        Synced,
        Closed,
        Renaming,
        Renamed,
        DirectorySynced,
    };
    static constexpr int WriteStepCount = 8;

    enum class ReadOutcome {
        Read,
        Missing,
        // Something other than a regular file is in the file's place (a folder, a pipe, a device).
        NotAFile,
        // It is there but could not be read (permissions, too many open files, an I/O error).
        Failed,
    };

    struct ReadResult {
        ReadOutcome outcome = ReadOutcome::Missing;
        std::string contents;
        // Why, for NotAFile and Failed.
        std::string error;
    };

    // Replaces the file's contents: writes a temporary file of a name no other writer uses in the
    // same directory, flushes and syncs it, renames it over the file and syncs the directory.
    // False with a reason in error when any step fails.
    static bool Write(const std::filesystem::path& file, std::string_view contents, std::string& error);

    // The whole file. Never blocks on a pipe in the file's place.
    static ReadResult Read(const std::filesystem::path& file);

    // Removes the temporary files that writes of this file left behind when their process died.
    // Only for the one process that owns the folder: another one's write may be under way.
    static void RemoveLeftovers(const std::filesystem::path& file);

    // A free name beside the file for keeping it as it was: "<file>.corrupt-<UTC time>", with a
    // number after it when that name is taken.
    static std::filesystem::path AsideName(const std::filesystem::path& file);
    // Renames the file (or whatever is in its place) to AsideName, so a fresh one can start while
    // the old one is kept for a look. False with a reason in error when it could not be moved.
    static bool MoveAside(const std::filesystem::path& file, std::filesystem::path& aside, std::string& error);

    // For crash tests only: called after each step of every write (none by default).
    using StepHook = void (*)(WriteStep step);
    static void SetStepHookForTests(StepHook hook);
};

} // namespace Engine
