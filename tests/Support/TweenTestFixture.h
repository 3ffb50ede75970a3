#pragma once

#include "Engine/Tween/TweenScheduler.h"

#include <gtest/gtest.h>

namespace EngineTest {

// Drives the tween scheduler directly, one fixed step at a time, at a chosen time scale.
class TweenTestFixture : public ::testing::Test {
protected:
    void SetUp() override { Engine::TweenScheduler::KillAll(false); }
    void TearDown() override { Engine::TweenScheduler::KillAll(false); }

    // Dyadic steps add up exactly in single precision, so frame counts are exact.
    static constexpr float Step = 1.0f / 64.0f;

    void Frames(int count, float timeScale = 1.0f)
    {
        for (int i = 0; i < count; ++i) {
            Engine::TweenScheduler::Update(Step * timeScale, Step);
        }
    }
    // Frames until `seconds` of unscaled time have passed.
    void Seconds(float seconds, float timeScale = 1.0f) { Frames(static_cast<int>(seconds / Step + 0.5f), timeScale); }
};

} // namespace EngineTest
