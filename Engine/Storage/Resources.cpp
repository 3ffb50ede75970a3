/*
 * Loads assets by extensionless path below a root folder and shares one cached copy per type and
 * path. A typed load asks the cache, resolves the path, picks the type's loader, tries its
 * extensions in order, runs it and stores the result. Root, loaders and cache sit in one registry
 * behind a non-recursive mutex that the helpers lock for themselves, so they must not be called
 * with it held. Text takes a separate way: it is matched by any extension and not cached.
 */
#include "Engine/Storage/Resources.h"

#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/JsonDocument.h"
#include "Engine/Base/Log.h"

#include <algorithm>
#include <exception>
#include <map>
#include <mutex>
#include <set>
#include <utility>

namespace Engine {

namespace {

namespace fs = std::filesystem;

// Extensions carry their dot and are tried in the order given; load returns the type-erased asset,
// or null when it has none.
struct TypeLoader {
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<const void>(const fs::path&)> load;
};

std::shared_ptr<const void> LoadJsonFile(const fs::path& file);

struct Registry {
    // JSON is registered while the registry is built on first use, so LoadJson needs no set-up
    // call.
    Registry() { loaders[typeid(nlohmann::json)] = {{".json"}, LoadJsonFile}; }

    std::mutex mutex;
    fs::path root;
    std::map<std::type_index, TypeLoader> loaders;
    // The type is part of the key, so one path can be held as several types. Null results are not
    // stored, so a file that appears later is found by the next load.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<const void>> cache;
};

std::optional<std::string> ReadFile(const fs::path& file)
{
    AtomicFile::ReadResult read = AtomicFile::Read(file);
    if (read.outcome != AtomicFile::ReadOutcome::Read) {
        // A missing file comes without a reason and stays out of the log.
        if (!read.error.empty()) {
            Log::Warning("[Resources] " + read.error);
        }
        return std::nullopt;
    }
    return std::move(read.contents);
}

std::shared_ptr<const void> LoadJsonFile(const fs::path& file)
{
    const std::optional<std::string> text = ReadFile(file);
    if (!text) {
        return nullptr;
    }
    std::string error;
    std::optional<nlohmann::json> document = JsonDocument::Parse(*text, error);
    if (!document) {
        Log::Warning("[Resources] " + file.string() + " is refused: " + error);
        return nullptr;
    }
    return std::make_shared<const nlohmann::json>(std::move(*document));
}

Registry& TheRegistry()
{
    static Registry registry;
    return registry;
}

// Resource paths are data from assets and callers; only plain relative paths below the root pass.
bool IsSafeResourcePath(const std::string& path)
{
    // The leading slash matters because joining the root with "/x/y" would drop the root and give
    // "/x/y".
    if (path.find('\0') != std::string::npos || path.find('\\') != std::string::npos || path.starts_with('/')) {
        return false;
    }
    const fs::path relative(path);
    // Whole parts are compared, so "a..b/c" passes while "a/../b" is refused even though it would
    // end below the root.
    return std::none_of(relative.begin(), relative.end(), [](const fs::path& part) { return part == ".."; });
}

std::optional<fs::path> Resolve(const std::string& path)
{
    if (!IsSafeResourcePath(path)) {
        Log::Warning("[Resources] refused resource path \"" + path + "\": it must stay inside the resources folder");
        return std::nullopt;
    }
    // An empty path gets this far and yields the root itself: LoadAllErased uses that to walk the
    // whole tree, while the single loads turn it down.
    std::lock_guard lock(TheRegistry().mutex);
    return TheRegistry().root / path;
}

std::optional<TypeLoader> FindLoader(std::type_index type)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.loaders.find(type);
    if (found == registry.loaders.end()) {
        Log::Error(std::string("[Resources] no loader registered for ") + type.name());
        return std::nullopt;
    }
    // Returned as a copy, so the loader can run after the lock is gone even if another thread
    // registers a new one meanwhile.
    return found->second;
}

std::optional<fs::path> FindFile(const fs::path& withoutExtension, const std::vector<std::string>& extensions)
{
    for (const std::string& extension : extensions) {
        fs::path candidate = withoutExtension;
        // Appending keeps dots in the name: "level.1" becomes "level.1.json", where replacing the
        // extension would give "level.json".
        candidate += extension;
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const void> RunLoader(const TypeLoader& loader, const fs::path& file)
{
    // A loader that throws counts as a failed load, so one bad file does not end a LoadAllErased.
    try {
        return loader.load(file);
    } catch (const std::exception& error) {
        Log::Warning("[Resources] cannot load " + file.string() + ": " + error.what());
    } catch (...) {
        Log::Warning("[Resources] cannot load " + file.string());
    }
    return nullptr;
}

std::shared_ptr<const void> Cached(std::type_index type, const std::string& path)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    const auto found = registry.cache.find({type, path});
    return found != registry.cache.end() ? found->second : nullptr;
}

// When two threads load the same asset at once, the first stored copy is the one everyone shares.
std::shared_ptr<const void> Remember(std::type_index type, const std::string& path, std::shared_ptr<const void> asset)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    return registry.cache.try_emplace({type, path}, std::move(asset)).first->second;
}

std::string ResourcePathOf(const fs::path& file, const fs::path& root)
{
    // Works on the text of the paths alone: "/data/ui/menu.json" under "/data" gives "ui/menu",
    // the form LoadErased takes.
    fs::path relative = file.lexically_relative(root);
    relative.replace_extension();
    return relative.generic_string();
}

std::set<std::string> ResourcePathsIn(const fs::path& folder, const fs::path& root, const std::vector<std::string>& extensions)
{
    // The set sorts the paths and drops repeats: with two extensions, "a.x" and "a.y" both give
    // "a", and FindFile then picks the file by extension order.
    std::set<std::string> paths;
    std::error_code error;
    for (fs::recursive_directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
        const bool wanted = entry->is_regular_file(error)
            && std::find(extensions.begin(), extensions.end(), entry->path().extension().string()) != extensions.end();
        if (wanted) {
            paths.insert(ResourcePathOf(entry->path(), root));
        }
    }
    return paths;
}

} // namespace

fs::path Resources::Root()
{
    std::lock_guard lock(TheRegistry().mutex);
    return TheRegistry().root;
}

void Resources::SetRoot(const fs::path& root)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.root = root;
    // Keys are relative to the root, so the same key may now name a different file.
    registry.cache.clear();
}

void Resources::ClearCache()
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    // Assets that callers still hold live on through their shared pointers.
    registry.cache.clear();
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(const std::string& path)
{
    return Load<nlohmann::json>(path);
}

std::optional<std::string> Resources::LoadText(const std::string& path)
{
    const std::optional<fs::path> target = Resolve(path);
    if (!target || path.empty()) {
        return std::nullopt;
    }
    std::error_code error;
    std::vector<fs::path> matches;
    for (fs::directory_iterator entry(target->parent_path(), error), end; !error && entry != end; entry.increment(error)) {
        // Only the last extension is dropped: "notes" matches "notes.txt" but not "notes.en.txt",
        // whose stem is "notes.en".
        if (entry->path().stem() == target->filename() && entry->is_regular_file(error)) {
            matches.push_back(entry->path());
        }
    }
    if (matches.empty()) {
        return std::nullopt;
    }
    // Directory order is unspecified, so the smallest path is taken to get the same file each
    // time, such as "notes.md" before "notes.txt".
    return ReadFile(*std::min_element(matches.begin(), matches.end()));
}

void Resources::RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader)
{
    Registry& registry = TheRegistry();
    std::lock_guard lock(registry.mutex);
    registry.loaders[type] = {std::move(extensions), std::move(loader)};
    // Assets made by the replaced loader go, so the next load of this type runs the new one; other
    // types keep theirs.
    std::erase_if(registry.cache, [type](const auto& entry) { return entry.first.first == type; });
}

std::shared_ptr<const void> Resources::LoadErased(std::type_index type, const std::string& path)
{
    // Asking the cache before checking the path is enough, as only paths that passed Resolve are
    // stored.
    if (std::shared_ptr<const void> cached = Cached(type, path)) {
        return cached;
    }
    const std::optional<fs::path> target = Resolve(path);
    const std::optional<TypeLoader> loader = FindLoader(type);
    if (!loader || !target || path.empty()) {
        return nullptr;
    }
    const std::optional<fs::path> file = FindFile(*target, loader->extensions);
    if (!file) {
        return nullptr;
    }
    // The loader runs unlocked: it may load further resources itself.
    std::shared_ptr<const void> asset = RunLoader(*loader, *file);
    return asset != nullptr ? Remember(type, path, std::move(asset)) : nullptr;
}

std::vector<std::shared_ptr<const void>> Resources::LoadAllErased(std::type_index type, const std::string& folder)
{
    const std::optional<fs::path> target = Resolve(folder);
    const std::optional<TypeLoader> loader = FindLoader(type);
    if (!target || !loader) {
        return {};
    }
    std::vector<std::shared_ptr<const void>> assets;
    for (const std::string& path : ResourcePathsIn(*target, Root(), loader->extensions)) {
        // Going through LoadErased reuses cached assets; files that fail to load are left out, so
        // the result can be shorter than the list of paths.
        if (std::shared_ptr<const void> asset = LoadErased(type, path)) {
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

} // namespace Engine
