#pragma once

#include "Engine/Runtime.h"
#include "LogRecorder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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

private:
    std::optional<LogRecorder> _log;
};

} // namespace EngineTest
