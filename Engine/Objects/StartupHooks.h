#pragma once

#include "Engine/Objects/StartupPhase.h"

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Start-up hooks by phase. The game's one registration list adds its hooks to the process-wide
// set before the engine boots; the frame loop runs each phase once at boot. Tests may build
// their own set.
class StartupHooks {
public:
    using Hook = std::function<void()>;

    static StartupHooks& Process();

    void Add(StartupPhase phase, std::string name, Hook hook);
    // Runs, in registration order, each hook of the phase that has not run yet; a hook added
    // while its phase runs runs in that pass. A throwing hook is logged and the rest still run.
    void Run(StartupPhase phase);

private:
    struct Entry {
        StartupPhase phase;
        std::string name;
        Hook hook;
        bool ran = false;
    };

    std::vector<Entry> _entries;
};

} // namespace Engine
