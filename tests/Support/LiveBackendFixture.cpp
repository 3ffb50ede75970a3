/*
 * Brackets each test with a running server and drives frames while real I/O completes. Tear-down
 * ends the engine fixture before the server goes, then clears backend and process state again.
 * Sign-in counts as finished when a new ready line reaches the recorded log.
 */
#include "Support/LiveBackendFixture.h"

#include "Backend/BackendInit.h"

#include "Engine/Tasks/MainThreadQueue.h"

namespace EngineTest {

void LiveBackendFixture::SetUp()
{
    EngineTestFixture::SetUp();
    Kelvaro::Backend::BackendInit::ResetForTests();
    server.emplace();
    ResetProcessState();
}

void LiveBackendFixture::TearDown()
{
    EngineTestFixture::TearDown();
    server.reset();
    Kelvaro::Backend::BackendInit::ResetForTests();
    ResetProcessState();
}

Engine::Ref<Kelvaro::Backend::AuthManager> LiveBackendFixture::StartSignedIn()
{
    // Counted before the start so that an earlier ready line cannot end the wait: with 1 already
    // logged, it takes a second.
    const std::size_t before = RecordedLog().Count(Engine::LogLevel::Info, "[AuthManager] ready");
    Kelvaro::Backend::AuthManager::AutoBootstrap();
    FramesUntil([&] { return RecordedLog().Count(Engine::LogLevel::Info, "[AuthManager] ready") > before; });
    return Kelvaro::Backend::AuthManager::Instance();
}

void LiveBackendFixture::FramesUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound)
{
    const auto deadline = std::chrono::steady_clock::now() + bound;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) {
            FAIL() << "the condition did not come true in time";
        }
        Engine::MainThreadQueue::WaitForPending(std::chrono::milliseconds(20));
        Frames(1);
    }
}

} // namespace EngineTest
