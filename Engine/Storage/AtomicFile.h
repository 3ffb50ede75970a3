#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Whole-file reads and crash-safe whole-file replacement.
class AtomicFile {
public:
    // Replaces the file's contents: writes a temporary file in the same directory, flushes and
    // syncs it, renames it over the file and syncs the directory. A crash at any point leaves the
    // old or the new contents. False with a reason in error when any step fails.
    static bool Write(const std::filesystem::path& file, std::string_view contents, std::string& error);

    // The whole file, or none with a reason in error. A missing file gives none and an empty error.
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& error);
};

} // namespace Engine
