#include "Backend/StartUpSignIn.h"

#include "Engine/Tasks/Tasks.h"

namespace Kelvaro::Backend {

// Complete until a start-up begins, so a call made where none runs (a test, a second manager) waits for nothing.
Engine::TaskCompletionSource<void>& StartUpSignIn::Current()
{
    static Engine::TaskCompletionSource<void> current = [] {
        Engine::TaskCompletionSource<void> done;
        done.SetResult();
        return done;
    }();
    return current;
}

StartUpSignIn::Scope::Scope()
{
    Current() = Engine::TaskCompletionSource<void>();
}

StartUpSignIn::Scope::~Scope()
{
    Current().TrySetResult();
}

Engine::Task<void> StartUpSignIn::WaitAsync()
{
    if (Current().IsCompleted()) {
        co_return;
    }
    // The start-up's end and the bound race for one outcome.
    Engine::TaskCompletionSource<void> either;
    const auto end = [either]() mutable { either.TrySetResult(); };
    const Engine::Task<void> bound = Engine::Tasks::Delay(WaitBoundSeconds);
    Current().GetTask().OnCompleted(end);
    bound.OnCompleted(end);
    co_await either.GetTask();
}

} // namespace Kelvaro::Backend
