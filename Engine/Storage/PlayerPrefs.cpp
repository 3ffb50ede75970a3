#include "Engine/Storage/PlayerPrefs.h"

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonDocument.h"
#include "Engine/Base/Log.h"
#include "Engine/Text/Utf8.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <variant>
#include <vector>

namespace Engine {

namespace {

using Value = std::variant<int, float, std::string>;
using Values = std::map<std::string, Value>;

constexpr int FormatVersion = 1;

struct Store {
    // Lock order: saving, then state.
    std::mutex saving;
    std::mutex state;
    Values values;
    bool dirty = false;
    std::optional<std::filesystem::path> file;
    // Set when the store on disk could not be read, or not moved aside: it must never be written over.
    bool writeBlocked = false;
    // Why the store on disk could not be read; empty when it could.
    std::string readProblem;
};

Store& TheStore()
{
    static Store store;
    return store;
}

nlohmann::json Encode(const Values& values)
{
    nlohmann::json entries = nlohmann::json::object();
    for (const auto& [key, value] : values) {
        if (const int* number = std::get_if<int>(&value)) {
            entries[key] = {{"int", *number}};
        } else if (const float* real = std::get_if<float>(&value)) {
            entries[key] = {{"float", *real}};
        } else {
            entries[key] = {{"string", std::get<std::string>(value)}};
        }
    }
    return {{"format", FormatVersion}, {"entries", std::move(entries)}};
}

// Why the entry cannot be held, or none.
std::optional<std::string> DecodeValue(const nlohmann::json& entry, Value& value)
{
    if (!entry.is_object() || entry.size() != 1) {
        return "it is not one tagged value";
    }
    const auto only = entry.begin();
    const std::string& type = only.key();
    const nlohmann::json& stored = only.value();
    if (type == "int" && stored.is_number_integer()) {
        const bool fits = stored.is_number_unsigned()
            ? stored.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
            : stored.get<std::int64_t>() >= std::numeric_limits<int>::min() && stored.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            return "its int " + stored.dump() + " is outside the 32-bit range";
        }
        value = stored.get<int>();
        return std::nullopt;
    }
    if (type == "float" && stored.is_number()) {
        const double number = stored.get<double>();
        if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
            return "its float " + stored.dump() + " is outside the float range";
        }
        value = static_cast<float>(number);
        return std::nullopt;
    }
    if (type == "string" && stored.is_string()) {
        value = stored.get<std::string>();
        return std::nullopt;
    }
    return "it is not an int, a float or a string";
}

struct Decoded {
    Values values;
    // Entries left out, each with the reason, for the log.
    std::vector<std::string> refused;
};

// None when the text is not a store of this format at all. Entries that cannot be held read as
// missing; the rest of the store stays usable.
std::optional<Decoded> Decode(const std::string& text, std::string& reason)
{
    const std::optional<nlohmann::json> root = JsonDocument::Parse(text, reason);
    if (!root) {
        return std::nullopt;
    }
    const auto format = root->is_object() ? root->find("format") : root->end();
    const auto entries = root->is_object() ? root->find("entries") : root->end();
    if (format == root->end() || !format->is_number_integer() || *format != FormatVersion) {
        reason = "not a preference store of format " + std::to_string(FormatVersion);
        return std::nullopt;
    }
    if (entries == root->end() || !entries->is_object()) {
        reason = "it has no entries";
        return std::nullopt;
    }
    Decoded decoded;
    for (const auto& [key, entry] : entries->items()) {
        Value value;
        if (std::optional<std::string> problem = DecodeValue(entry, value)) {
            decoded.refused.push_back("\"" + key + "\" (" + *problem + ")");
        } else {
            decoded.values.emplace(key, std::move(value));
        }
    }
    return decoded;
}

// Returns false when the file could not be moved and so must not be overwritten.
bool MoveAside(const std::filesystem::path& file, const std::string& reason)
{
    std::filesystem::path aside;
    std::string error;
    if (!AtomicFile::MoveAside(file, aside, error)) {
        Log::Error("[PlayerPrefs] store " + file.string() + " is unreadable (" + reason + ") and cannot be moved aside ("
            + error + "); starting on defaults and leaving it untouched");
        return false;
    }
    Log::Warning("[PlayerPrefs] store " + file.string() + " is unreadable (" + reason + "); moved aside to "
        + aside.string() + "; starting on defaults");
    return true;
}

// Keeps the file as it was before the next save drops the entries that could not be held.
// Returns false when no copy could be made, so the file must not be overwritten.
bool CopyAside(const std::filesystem::path& file, const std::vector<std::string>& refused)
{
    std::string keys;
    for (const std::string& entry : refused) {
        keys += (keys.empty() ? "" : ", ") + entry;
    }
    const std::filesystem::path aside = AtomicFile::AsideName(file);
    std::error_code error;
    std::filesystem::copy_file(file, aside, error);
    if (error) {
        Log::Error("[PlayerPrefs] store " + file.string() + ": refused " + keys + "; cannot keep a copy (" + error.message()
            + "), so nothing will be saved over it");
        return false;
    }
    Log::Warning("[PlayerPrefs] store " + file.string() + ": refused " + keys + "; these keys read as missing; the store as it was is kept in "
        + aside.string());
    return true;
}

// A store that was read whole and does not decode is corrupt and goes aside. One that could not be
// read at all is left where it is, and nothing is saved over it: it may well be intact.
void Load(Store& store, const std::filesystem::path& file)
{
    AtomicFile::ReadResult read = AtomicFile::Read(file);
    switch (read.outcome) {
    case AtomicFile::ReadOutcome::Missing:
        return;
    case AtomicFile::ReadOutcome::NotAFile:
        store.writeBlocked = !MoveAside(file, read.error);
        return;
    case AtomicFile::ReadOutcome::Failed:
        store.writeBlocked = true;
        store.readProblem = read.error;
        Log::Error("[PlayerPrefs] " + read.error + "; the store is left as it is, nothing will be saved over it, and the game runs on defaults");
        return;
    case AtomicFile::ReadOutcome::Read:
        break;
    }
    std::string reason;
    std::optional<Decoded> decoded = Decode(read.contents, reason);
    if (!decoded) {
        store.writeBlocked = !MoveAside(file, reason);
        return;
    }
    if (!decoded->refused.empty()) {
        store.writeBlocked = !CopyAside(file, decoded->refused);
        // The next save drops them, so the copy is made once.
        store.dirty = true;
    }
    store.values = std::move(decoded->values);
}

bool IsAcceptableText(const std::string& text, const char* what)
{
    if (Utf8::IsValid(text)) {
        return true;
    }
    Log::Error(std::string("[PlayerPrefs] refused a ") + what + " that is not valid UTF-8");
    return false;
}

void Set(const std::string& key, Value value)
{
    if (!IsAcceptableText(key, "key")) {
        return;
    }
    Store& store = TheStore();
    std::lock_guard lock(store.state);
    // Writing back what is stored already changes nothing, so the next save need not write.
    const auto [entry, added] = store.values.try_emplace(key, value);
    if (added || entry->second != value) {
        entry->second = std::move(value);
        store.dirty = true;
    }
}

template <class T>
T Get(const std::string& key, const T& defaultValue)
{
    Store& store = TheStore();
    std::lock_guard lock(store.state);
    const auto found = store.values.find(key);
    if (found == store.values.end()) {
        return defaultValue;
    }
    const T* value = std::get_if<T>(&found->second);
    return value != nullptr ? *value : defaultValue;
}

void Reset(Store& store, std::optional<std::filesystem::path> file)
{
    store.values.clear();
    store.dirty = false;
    store.writeBlocked = false;
    store.readProblem.clear();
    store.file = std::move(file);
}

} // namespace

void PlayerPrefs::Open(const std::filesystem::path& directory)
{
    Store& store = TheStore();
    std::scoped_lock lock(store.saving, store.state);
    std::error_code error;
    std::filesystem::create_directories(directory, error);
    if (error) {
        Log::Error("[PlayerPrefs] cannot create " + directory.string() + ": " + error.message());
    }
    Reset(store, directory / FileName);
    AtomicFile::RemoveLeftovers(*store.file);
    Load(store, *store.file);
}

void PlayerPrefs::OpenInMemory()
{
    Store& store = TheStore();
    std::scoped_lock lock(store.saving, store.state);
    Reset(store, std::nullopt);
}

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) { return Get(key, defaultValue); }
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) { return Get(key, defaultValue); }
std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) { return Get(key, defaultValue); }

void PlayerPrefs::SetInt(const std::string& key, int value) { Set(key, value); }

void PlayerPrefs::SetFloat(const std::string& key, float value)
{
    // JSON has no spelling for these; storing one would make the whole store unreadable later.
    if (!std::isfinite(value)) {
        Log::Error("[PlayerPrefs] refused a float that is not finite for key " + key);
        return;
    }
    Set(key, value);
}

void PlayerPrefs::SetString(const std::string& key, const std::string& value)
{
    if (IsAcceptableText(value, "value")) {
        Set(key, value);
    }
}

std::string PlayerPrefs::ReadProblem()
{
    Store& store = TheStore();
    std::lock_guard lock(store.state);
    return store.readProblem;
}

bool PlayerPrefs::HasKey(const std::string& key)
{
    Store& store = TheStore();
    std::lock_guard lock(store.state);
    return store.values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key)
{
    Store& store = TheStore();
    std::lock_guard lock(store.state);
    if (store.values.erase(key) > 0) {
        store.dirty = true;
    }
}

void PlayerPrefs::DeleteAll()
{
    Store& store = TheStore();
    std::lock_guard lock(store.state);
    if (!store.values.empty()) {
        store.values.clear();
        store.dirty = true;
    }
}

bool PlayerPrefs::Save()
{
    Store& store = TheStore();
    std::lock_guard saving(store.saving);
    std::filesystem::path file;
    std::string text;
    {
        std::lock_guard lock(store.state);
        if (!store.file || !store.dirty) {
            return true;
        }
        if (store.writeBlocked) {
            Log::Error("[PlayerPrefs] not saved: the store at " + store.file->string() + " could not be read or moved aside, and is kept as it is");
            return false;
        }
        file = *store.file;
        text = Encode(store.values).dump(1);
        store.dirty = false;
    }
    std::string error;
    if (AtomicFile::Write(file, text, error)) {
        return true;
    }
    {
        std::lock_guard lock(store.state);
        store.dirty = true;
    }
    Log::Error("[PlayerPrefs] save failed: " + error);
    return false;
}

} // namespace Engine
