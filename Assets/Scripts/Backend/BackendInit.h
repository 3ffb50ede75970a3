#pragma once

#include "Engine/Tasks/Task.h"
#include "Platform/Backend/DependencyStatus.h"

namespace Kelvaro::Backend {

// The one backend dependency check of the process: started by the first caller, and every
// caller gets the same task and so the same status. Never retried once it has run.
class BackendInit {
public:
    // Any thread.
    static Engine::Task<Platform::Backend::DependencyStatus> EnsureReadyAsync();
    // The check was started and has finished, however it ended.
    static bool IsCompleted();

    // For tests: forgets the check, so the next call starts a new one.
    static void ResetForTests();
};

} // namespace Kelvaro::Backend
