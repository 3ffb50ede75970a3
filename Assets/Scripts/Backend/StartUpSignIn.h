#pragma once

#include "Engine/Tasks/Task.h"
#include "Engine/Tasks/TaskCompletionSource.h"

namespace Kelvaro::Backend {

// The account manager's start-up sign-in, as calls that need an account wait for it: a fresh install
// has no account until its anonymous sign-in answers, and a call made before would be refused.
// Main thread only.
class StartUpSignIn {
public:
    // How long a call waits at most: the backend client's own read time-out.
    static constexpr double WaitBoundSeconds = 15.0;

    // Marks the start-up sign-in under way for its lifetime, whichever way it ends.
    class Scope {
    public:
        Scope();
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

    // Completes when no start-up sign-in is under way, or once it has ended, or after WaitBoundSeconds.
    static Engine::Task<void> WaitAsync();

private:
    static Engine::TaskCompletionSource<void>& Current();
};

} // namespace Kelvaro::Backend
