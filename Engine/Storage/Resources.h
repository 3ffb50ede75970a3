#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace Engine {

// Assets loaded by resource path: a path below the resources root, with "/" between folders and
// without the file extension ("Themes/Classic"). Loaded assets are cached and shared read-only.
// A missing or unloadable resource is none, never an exception; a path that is absolute or climbs
// out of the root ("..") is refused with a warning.
//
// Each asset type has a loader registered with the file extensions it reads, tried in order;
// JSON documents (nlohmann::json, ".json") are registered from the start.
class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<const T>(const std::filesystem::path& file)>;

    // Empty until the App sets it.
    static std::filesystem::path Root();
    // Also empties the cache.
    static void SetRoot(const std::filesystem::path& root);
    static void ClearCache();

    // The cached document itself, shared: a copy would walk it recursively.
    static std::shared_ptr<const nlohmann::json> LoadJson(const std::string& path);
    // The raw contents of the file with this name and any extension (the first in name order).
    static std::optional<std::string> LoadText(const std::string& path);

    // Replaces an earlier loader of the same type. A loader may throw or return none for a bad file.
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader<T> loader)
    {
        RegisterErased(typeid(T), std::move(extensions),
            [loader = std::move(loader)](const std::filesystem::path& file) -> std::shared_ptr<const void> { return loader(file); });
    }

    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path)
    {
        return std::static_pointer_cast<const T>(LoadErased(typeid(T), path));
    }

    // Every asset of the type in the folder and its subfolders, in resource-path order; files that
    // fail to load are left out. The empty folder name is the root.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(const std::string& folder)
    {
        std::vector<std::shared_ptr<const T>> assets;
        for (auto& asset : LoadAllErased(typeid(T), folder)) {
            assets.push_back(std::static_pointer_cast<const T>(std::move(asset)));
        }
        return assets;
    }

private:
    using ErasedLoader = std::function<std::shared_ptr<const void>(const std::filesystem::path& file)>;

    static void RegisterErased(std::type_index type, std::vector<std::string> extensions, ErasedLoader loader);
    static std::shared_ptr<const void> LoadErased(std::type_index type, const std::string& path);
    static std::vector<std::shared_ptr<const void>> LoadAllErased(std::type_index type, const std::string& folder);
};

} // namespace Engine
