/*
 * Keeps named hooks in one process-wide list and runs those of a phase once each, in registration
 * order, logging a std::exception so that later hooks still run.
 */
#include "Engine/Objects/StartupHooks.h"

#include "Engine/Base/Log.h"

#include <exception>

namespace Engine {

StartupHooks& StartupHooks::Process()
{
    static StartupHooks hooks;
    return hooks;
}

void StartupHooks::Add(StartupPhase phase, std::string name, Hook hook)
{
    _entries.push_back(Entry{phase, std::move(name), std::move(hook)});
}

void StartupHooks::Run(StartupPhase phase)
{
    // By index: a hook may register more hooks.
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        if (_entries[i].phase != phase || _entries[i].ran) {
            continue;
        }
        _entries[i].ran = true;
        // Copied, because a hook that registers another may reallocate the entries while it runs.
        const Hook hook = _entries[i].hook;
        try {
            hook();
        } catch (const std::exception& error) {
            Log::Error("Start-up hook '" + _entries[i].name + "' failed: " + error.what());
        }
    }
}

} // namespace Engine
