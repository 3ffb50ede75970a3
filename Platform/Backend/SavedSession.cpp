/*
 * Keeps a signed-in session in two files so that damage to one need not lose the account. The
 * constructor reads both and builds the candidates, current copy first; Save writes both, Retire
 * moves aside the copies of one entry, and Remove deletes both. Retire and Remove change only the
 * disk, not the candidates already loaded.
 */
#include "Platform/Backend/SavedSession.h"

#include "Platform/Backend/UserJson.h"

#include "Engine/Base/Log.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <system_error>

namespace Platform::Backend {

SavedSession::SavedSession(std::filesystem::path file) : _file(std::move(file))
{
    // Needed before LastGood is used: an empty path would give a file named ".last-good" in the
    // working directory.
    if (_file.empty()) {
        return;
    }
    for (const std::filesystem::path& copy : {_file, LastGood()}) {
        Engine::AtomicFile::RemoveLeftovers(copy);
        std::optional<Entry> entry = Read(copy);
        if (!entry) {
            continue;
        }
        // Two copies with the same token become one candidate with two files, so the token is
        // tried once and Retire moves both.
        if (!_candidates.empty() && _candidates.front().refreshToken == entry->refreshToken) {
            _candidates.front().files.push_back(copy);
        } else {
            entry->files = {copy};
            _candidates.push_back(std::move(*entry));
        }
    }
}

std::optional<SavedSession::Entry> SavedSession::Read(const std::filesystem::path& file)
{
    const Engine::AtomicFile::ReadResult read = Engine::AtomicFile::Read(file);
    if (read.outcome == Engine::AtomicFile::ReadOutcome::Missing) {
        return std::nullopt;
    }
    // Set before the contents are judged, so a damaged or unreadable file still counts as an
    // account.
    _hadAccount = true;
    if (read.outcome == Engine::AtomicFile::ReadOutcome::Failed) {
        // It may well be whole: nothing is saved over it, and no new account is made in its place.
        _problem = read.error;
        Engine::Log::Error("[Backend] cannot read the saved session: " + read.error);
        return std::nullopt;
    }
    std::string error;
    nlohmann::ordered_json saved;
    if (read.outcome == Engine::AtomicFile::ReadOutcome::Read) {
        // Text that does not parse becomes null, which fails the object test below and sends the
        // file to MoveAside.
        saved = Engine::JsonDocument::Parse(read.contents, error).value_or(nlohmann::json());
    }
    if (saved.is_object() && !UserJson::Text(saved, "uid").empty() && !UserJson::Text(saved, "refreshToken").empty()) {
        // The file list stays empty here; the constructor fills it in.
        return Entry{UserJson::Read(saved), UserJson::Text(saved, "refreshToken"), {}};
    }
    std::filesystem::path aside;
    if (Engine::AtomicFile::MoveAside(file, aside, error)) {
        Engine::Log::Warning("[Backend] the saved session " + file.string() + " is unreadable; moved aside to " + aside.string());
    } else {
        _problem = "the saved session " + file.string() + " is unreadable and cannot be moved aside (" + error + ")";
        Engine::Log::Error("[Backend] " + _problem);
    }
    return std::nullopt;
}

void SavedSession::Save(const Entry& entry)
{
    if (_file.empty()) {
        return;
    }
    Write(_file, entry);
    Write(LastGood(), entry);
}

void SavedSession::Write(const std::filesystem::path& file, const Entry& entry)
{
    nlohmann::ordered_json saved = UserJson::Write(entry.user);
    // The token sits beside the user's own keys in one flat object, as Read expects.
    saved["refreshToken"] = entry.refreshToken;
    std::string error;
    if (Engine::AtomicFile::Write(file, saved.dump(), error)) {
        _problem.clear();
        return;
    }
    _problem = "the session cannot be saved: " + error;
    Engine::Log::Error("[Backend] " + _problem);
}

void SavedSession::Retire(const Entry& entry)
{
    // Goes by the entry's own files, so a copy holding a different token stays in place.
    for (const std::filesystem::path& copy : entry.files) {
        std::filesystem::path aside;
        std::string error;
        if (Engine::AtomicFile::MoveAside(copy, aside, error)) {
            Engine::Log::Warning("[Backend] the server refused the saved session; kept aside as " + aside.string());
        }
    }
}

void SavedSession::Remove()
{
    if (_file.empty()) {
        return;
    }
    for (const std::filesystem::path& copy : {_file, LastGood()}) {
        std::error_code ignored;
        // The error_code overload does not throw, so a missing first copy cannot stop the second
        // from being removed.
        std::filesystem::remove(copy, ignored);
    }
}

// Appended to the full name: session.json gives session.json.last-good in the same folder.
std::filesystem::path SavedSession::LastGood() const { return _file.string() + ".last-good"; }

} // namespace Platform::Backend
