#pragma once

#include "Support/EngineTestFixture.h"
#include "Support/LiveServer.h"

#include "Backend/AuthManager.h"
#include "Backend/BackendInit.h"

#include "Engine/Base/Log.h"
#include "Engine/Tasks/MainThreadQueue.h"

#include <chrono>
#include <functional>
#include <optional>

namespace EngineTest {

// An engine test against a live game server: frames run while the test waits on real I/O. Fixture is
// the engine fixture below it (the plain one, or one that sets up more, such as a scene's).
template <class Fixture>
class WithLiveServer : public Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        Kelvaro::Backend::BackendInit::ResetForTests();
        server.emplace();
        ResetProcessState();
    }
    void TearDown() override
    {
        Fixture::TearDown();
        server.reset();
        Kelvaro::Backend::BackendInit::ResetForTests();
        ResetProcessState();
    }
    // Clears what a suite's services keep for the whole process (stand-in settings, start-up flags):
    // run once the server is up and again after the rest of the tear-down.
    virtual void ResetProcessState() {}

    // Runs frames until the condition holds; fails the test after the bound.
    void FramesUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound = std::chrono::seconds(10))
    {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > deadline) {
                FAIL() << "the condition did not come true in time";
            }
            Engine::MainThreadQueue::WaitForPending(std::chrono::milliseconds(20));
            this->Frames(1);
        }
    }
    // Runs frames until the task is done and returns its result.
    template <class T>
    T FramesUntilDone(const Engine::Task<T>& task)
    {
        FramesUntil([&] { return task.IsCompleted(); });
        this->Frames(1);
        return task.GetResult();
    }

    // Starts the account manager, as the start-up hook does, and runs frames until it is ready.
    Engine::Ref<Kelvaro::Backend::AuthManager> StartSignedIn()
    {
        const std::size_t before = this->RecordedLog().Count(Engine::LogLevel::Info, "[AuthManager] ready");
        Kelvaro::Backend::AuthManager::AutoBootstrap();
        FramesUntil([&] { return this->RecordedLog().Count(Engine::LogLevel::Info, "[AuthManager] ready") > before; });
        return Kelvaro::Backend::AuthManager::Instance();
    }

    std::optional<LiveServer> server;
};

class LiveBackendFixture : public WithLiveServer<EngineTestFixture> {};

} // namespace EngineTest
