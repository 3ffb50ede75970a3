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
    const Engine::TaskCompletionSource<void> either;
    CompleteWhenDone(Current().GetTask(), either).Forget();
    CompleteWhenDone(Engine::Tasks::Delay(WaitBoundSeconds), either).Forget();
    co_await either.GetTask();
}

Engine::Task<void> StartUpSignIn::CompleteWhenDone(Engine::Task<void> task, Engine::TaskCompletionSource<void> either)
{
    co_await task;
    either.TrySetResult();
}

} // namespace Kelvaro::Backend
