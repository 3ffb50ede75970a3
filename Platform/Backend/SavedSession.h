#pragma once

#include "Platform/Backend/User.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Platform::Backend {

// The session of one game server as kept in the data folder: the current copy and beside it the
// last one the server accepted ("<file>.last-good"), each written atomically with mode 0600. A copy
// that cannot be read (cut, garbled, not an object, a folder in its place) is moved aside as
// "<file>.corrupt-<UTC time>" with a warning, so the other can be tried and a fresh one saved.
// Leftover temporary files of saves cut short are removed when it is opened. The refresh token
// never reaches the log.
class SavedSession {
public:
    struct Entry {
        User user;
        std::string refreshToken;
        // The copies that hold it.
        std::vector<std::filesystem::path> files;
    };

    // Empty file: nothing is kept on disk (tests, or no data folder). Reads both copies.
    explicit SavedSession(std::filesystem::path file);

    // The sessions worth trying, current copy first, then the last good one when it holds another
    // refresh token.
    const std::vector<Entry>& Candidates() const { return _candidates; }
    // A saved session was found (readable or not), so signing in afresh would lose an account.
    bool HadAccount() const { return _hadAccount; }
    // Why the session cannot be kept here (a copy that cannot be read, a folder in its place that
    // could not be moved, a save that failed); empty when it can.
    const std::string& Problem() const { return _problem; }

    // The server accepted it: written as the current copy and the last good one.
    void Save(const Entry& entry);
    // The server refused it: its copies are moved aside, so it is never tried again but is kept
    // for a look (the server's own store may have been the one that was lost).
    void Retire(const Entry& entry);
    // Signed out on purpose: both copies go.
    void Remove();

private:
    std::optional<Entry> Read(const std::filesystem::path& file);
    void Write(const std::filesystem::path& file, const Entry& entry);
    std::filesystem::path LastGood() const;

    std::filesystem::path _file;
    std::vector<Entry> _candidates;
    bool _hadAccount = false;
    std::string _problem;
};

} // namespace Platform::Backend
