#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Scenes are builder functions registered by name, by the game's one registration list before
// the engine boots. Loading replaces the whole scene ("single" mode):
//   1. every object not marked DontDestroyOnLoad is destroyed (disable and destroy steps),
//   2. the builder runs; components it adds do not wake yet, so it can set their fields,
//   3. every component of the new scene wakes and is enabled, in creation order,
//   4. starts run in the next frame, before the first updates.
class SceneManager {
public:
    using Builder = std::function<void()>;

    // Registering a name again replaces its builder.
    static void RegisterScene(const std::string& name, Builder builder);
    static bool HasScene(std::string_view name);
    // The registered names, in sorted order.
    static std::vector<std::string> SceneNames();

    // Loads at the end of the current frame. An unknown name is refused with an error log and
    // the current scene stays. A later request in the same frame wins.
    static void LoadScene(const std::string& name);
    // The name of the loaded scene; empty while the empty start-up scene is loaded.
    static const std::string& ActiveSceneName();

    // Engine-internal: loads at once (the first scene, or the empty scene for an empty name).
    static void LoadSceneNow(const std::string& name);
    // Engine-internal: carries out a pending load; called by the frame loop at the frame's end.
    static void ApplyPendingLoad();
    // Engine-internal: back to the empty start-up scene with nothing pending; registrations stay.
    static void Reset();
};

} // namespace Engine
