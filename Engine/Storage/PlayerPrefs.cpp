#include "Engine/Storage/PlayerPrefs.h"

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Base/Log.h"
#include "Engine/Loop/UtcClock.h"
#include "Engine/Text/Utf8.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <variant>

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
    // Set when an unreadable store could not be moved aside: it must never be written over.
    bool writeBlocked = false;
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

std::optional<Value> DecodeValue(const nlohmann::json& entry)
{
    if (!entry.is_object() || entry.size() != 1) {
        return std::nullopt;
    }
    const auto only = entry.begin();
    const std::string& type = only.key();
    const nlohmann::json& value = only.value();
    if (type == "int" && value.is_number_integer()) {
        const auto number = value.get<long long>();
        if (number >= std::numeric_limits<int>::min() && number <= std::numeric_limits<int>::max()) {
            return static_cast<int>(number);
        }
    } else if (type == "float" && value.is_number()) {
        return value.get<float>();
    } else if (type == "string" && value.is_string()) {
        return value.get<std::string>();
    }
    return std::nullopt;
}

// None unless every entry has a known shape: a store we only half understand is not ours to rewrite.
std::optional<Values> Decode(const std::string& text)
{
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object() || root.value("format", 0) != FormatVersion) {
        return std::nullopt;
    }
    const auto entries = root.find("entries");
    if (entries == root.end() || !entries->is_object()) {
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, entry] : entries->items()) {
        std::optional<Value> value = DecodeValue(entry);
        if (!value) {
            return std::nullopt;
        }
        values.emplace(key, std::move(*value));
    }
    return values;
}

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

std::filesystem::path FreeAsideName(const std::filesystem::path& file)
{
    const std::string base = file.string() + ".corrupt-" + UtcStamp();
    std::filesystem::path candidate = base;
    for (int suffix = 1; std::filesystem::exists(candidate); ++suffix) {
        candidate = base + "-" + std::to_string(suffix);
    }
    return candidate;
}

// Returns false when the file could not be moved and so must not be overwritten.
bool MoveAside(const std::filesystem::path& file, const std::string& reason)
{
    const std::filesystem::path aside = FreeAsideName(file);
    std::error_code error;
    std::filesystem::rename(file, aside, error);
    if (error) {
        Log::Error("[PlayerPrefs] store " + file.string() + " is unreadable (" + reason + ") and cannot be moved aside ("
            + error.message() + "); starting on defaults and leaving it untouched");
        return false;
    }
    Log::Warning("[PlayerPrefs] store " + file.string() + " is unreadable (" + reason + "); moved aside to "
        + aside.string() + "; starting on defaults");
    return true;
}

void Load(Store& store, const std::filesystem::path& file)
{
    std::string error;
    const std::optional<std::string> text = AtomicFile::Read(file, error);
    if (!text) {
        if (!error.empty()) {
            store.writeBlocked = !MoveAside(file, error);
        }
        return;
    }
    std::optional<Values> values = Decode(*text);
    if (!values) {
        store.writeBlocked = !MoveAside(file, "not a preference store");
        return;
    }
    store.values = std::move(*values);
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
    store.values[key] = std::move(value);
    store.dirty = true;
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
    store.values.clear();
    store.dirty = true;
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
            Log::Error("[PlayerPrefs] not saved: the unreadable store at " + store.file->string() + " is still in the way");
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
