#pragma once

#include "Support/EngineTestFixture.h"
#include "Support/LiveServer.h"

#include "Backend/AuthManager.h"

#include <chrono>
#include <functional>

namespace EngineTest {

// An engine test against a live game server: frames run while the test waits on real I/O.
class LiveBackendFixture : public EngineTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;
    // Clears what a suite's services keep for the whole process (stand-in settings, start-up flags):
    // run once the server is up and again after the rest of the tear-down.
    virtual void ResetProcessState() {}

    // Runs frames until the condition holds; fails the test after the bound.
    void FramesUntil(const std::function<bool()>& condition, std::chrono::milliseconds bound = std::chrono::seconds(10));
    // Runs frames until the task is done and returns its result.
    template <class T>
    T FramesUntilDone(const Engine::Task<T>& task)
    {
        FramesUntil([&] { return task.IsCompleted(); });
        Frames(1);
        return task.GetResult();
    }

    // Starts the account manager, as the start-up hook does, and runs frames until it is ready.
    Engine::Ref<Kelvaro::Backend::AuthManager> StartSignedIn();

    std::optional<LiveServer> server;
};

} // namespace EngineTest
