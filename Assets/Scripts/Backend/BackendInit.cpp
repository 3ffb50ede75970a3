#include "Backend/BackendInit.h"

#include "Engine/Base/Log.h"
#include "Platform/Backend/BackendApp.h"

#include <mutex>
#include <optional>

namespace Kelvaro::Backend {

namespace {

std::mutex ReadyLock;
std::optional<Engine::Task<Platform::Backend::DependencyStatus>> ReadyTask;

} // namespace

Engine::Task<Platform::Backend::DependencyStatus> BackendInit::EnsureReadyAsync()
{
    std::lock_guard lock(ReadyLock);
    if (!ReadyTask) {
        Engine::Log::Info("[BackendInit] starting CheckAndFixDependenciesAsync (single-shot)");
        // Stored only once the start returned: a start that throws leaves the next call to try again.
        ReadyTask = Platform::Backend::BackendApp::Default()->CheckAndFixDependenciesAsync();
    }
    return *ReadyTask;
}

bool BackendInit::IsCompleted()
{
    std::lock_guard lock(ReadyLock);
    return ReadyTask && ReadyTask->IsCompleted();
}

void BackendInit::ResetForTests()
{
    std::lock_guard lock(ReadyLock);
    ReadyTask.reset();
}

} // namespace Kelvaro::Backend
