#pragma once

#include "Engine/Log.h"
#include "Engine/Runtime.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

namespace EngineTest {

// Gives each test a clean engine on the headless clock (1/60 s frames), an in-memory preference
// store, and the log collected and silenced on stderr. Other suites derive from it to drive
// the engine frame by frame.
class EngineTestFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs whole frames of the headless loop.
    void Frames(int count);
    bool LogContains(const std::string& fragment) const;

    std::vector<std::string> logLines;

private:
    mutable std::mutex _logMutex;
    int _subscription = 0;
};

} // namespace EngineTest
