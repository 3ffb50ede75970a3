/*
 * Keeps the builders and the active scene's name in one static state, and swaps scenes by
 * destroying the old objects and running a builder between BeginSceneBuild and EndSceneBuild.
 * LoadScene only notes a name, which ApplyPendingLoad later hands to LoadSceneNow.
 */
#include "Engine/Objects/SceneManager.h"

#include "Engine/Base/Log.h"
#include "Engine/Objects/ObjectRegistry.h"

#include <exception>
#include <map>
#include <optional>
#include <utility>

namespace Engine {

namespace {

struct SceneState {
    // The transparent comparator lets HasScene look up a string_view without building a string.
    std::map<std::string, SceneManager::Builder, std::less<>> builders;
    std::string activeName;
    std::optional<std::string> pendingLoad;
    // Starts at 0 + 1 = 1 and is raised before use, so the first load builds scene 2.
    int lastSceneId = ObjectRegistry::PersistentSceneId + 1;
};

SceneState& State()
{
    static SceneState state;
    return state;
}

void RunBuilder(const std::string& name, const SceneManager::Builder& builder)
{
    try {
        // A std::exception stops here so that EndSceneBuild still runs and wakes whatever was
        // built.
        builder();
    } catch (const std::exception& error) {
        Log::Error("Scene '" + name + "' failed to build: " + error.what());
    }
}

} // namespace

void SceneManager::RegisterScene(const std::string& name, Builder builder)
{
    State().builders[name] = std::move(builder);
}

bool SceneManager::HasScene(std::string_view name) { return State().builders.contains(name); }

std::vector<std::string> SceneManager::SceneNames()
{
    std::vector<std::string> names;
    for (const auto& [name, builder] : State().builders) {
        names.push_back(name);
    }
    return names;
}

void SceneManager::LoadScene(const std::string& name)
{
    if (!HasScene(name)) {
        Log::Error("Scene '" + name + "' is not registered; staying in '" + State().activeName + "'");
        return;
    }
    State().pendingLoad = name;
}

const std::string& SceneManager::ActiveSceneName() { return State().activeName; }

void SceneManager::LoadSceneNow(const std::string& name)
{
    SceneState& state = State();
    const auto builder = state.builders.find(name);
    if (!name.empty() && builder == state.builders.end()) {
        Log::Error("Scene '" + name + "' is not registered");
        return;
    }
    ObjectRegistry& registry = ObjectRegistry::Get();
    registry.DestroySceneObjects();
    // Dropped after the destroy steps, so a load they request is discarded, while one the builder
    // requests is kept.
    state.pendingLoad.reset();
    state.activeName = name;
    registry.BeginSceneBuild(++state.lastSceneId);
    if (builder != state.builders.end()) {
        RunBuilder(name, builder->second);
    }
    registry.EndSceneBuild();
    if (!name.empty()) {
        Log::Info("Scene '" + name + "' loaded");
    }
}

void SceneManager::ApplyPendingLoad()
{
    // The name is moved out first, because LoadSceneNow resets pendingLoad while still using its
    // name argument.
    if (std::optional<std::string> pending = std::exchange(State().pendingLoad, std::nullopt)) {
        LoadSceneNow(*pending);
    }
}

void SceneManager::Reset()
{
    SceneState& state = State();
    state.activeName.clear();
    state.pendingLoad.reset();
}

} // namespace Engine
