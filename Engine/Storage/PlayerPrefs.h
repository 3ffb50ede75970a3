#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace Engine {

// The key-value preference store. Values live in memory; Save writes them all to one JSON file
// in the data folder ("prefs.json"), atomically and durably, so a crash leaves either the previous
// or the new store, never a torn one. Keys and values are UTF-8 data inside that file: nothing in
// them reaches a path. A key holds one type at a time; a getter of another type yields its default.
//
// Until Open is called the store is in memory only (OpenInMemory returns to that). Every call is
// safe from any thread.
class PlayerPrefs {
public:
    static constexpr const char* FileName = "prefs.json";

    // Loads the store of the directory (created when missing). A file that was read but is not a
    // store (or something other than a file in its place) is renamed aside with a
    // ".corrupt-<UTC time>" suffix and a warning, and the store starts empty. Entries whose value
    // cannot be held (an int past 32 bits, a float past the float range) read as missing, with a
    // warning naming them, and a copy of the file as it was is kept under the same kind of name.
    // A file that cannot be read (permissions, an I/O error) stays where it is, the store starts
    // empty, nothing is ever saved over it, and ReadProblem says why.
    // Leftover temporary files of saves cut short are removed: one process owns the directory.
    static void Open(const std::filesystem::path& directory);
    static void OpenInMemory();

    static int GetInt(const std::string& key, int defaultValue = 0);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");

    // Text that is not valid UTF-8 (key or value) is refused with an error; the stored value stays.
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);

    // Why the store on disk could not be read when it was opened, for the player; empty when it was.
    static std::string ReadProblem();

    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();

    // Writes the store when it changed since the last save (setting a key to the value it holds is
    // no change). False (and an error log) when it could not be written; the values stay in memory
    // and the next save tries again.
    static bool Save();
};

} // namespace Engine
