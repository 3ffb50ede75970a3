#pragma once

#include "Engine/GameObject.h"
#include "Engine/Log.h"
#include "Engine/Ref.h"
#include "Engine/UI/RectTransform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace EffectsTest {

// A clean engine on the headless clock (1/60 s frames), an in-memory preference store, a fixed random
// seed, the recording audio output, an empty resources folder, and the log collected off stderr.
class EffectsFixture : public ::testing::Test {
protected:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    void Frames(int count);
    // Runs frames until the condition holds (checked after each frame) or `limit` frames ran; returns the
    // frames run, or -1 when it never held.
    int FramesUntil(const std::function<bool()>& condition, int limit = 600);

    // A plain UI rectangle at the root: with no canvas above, world points are its local points.
    static Engine::Ref<Engine::RectTransform> MakeLayer(const std::string& name = "FlyLayer");
    static std::vector<Engine::Ref<Engine::GameObject>> ChildrenNamed(const Engine::Ref<Engine::RectTransform>& parent,
                                                                    const std::string& name);

    bool LogContains(Engine::LogLevel level, const std::string& fragment) const;
    int LogCount(Engine::LogLevel level, const std::string& fragment = "") const;

    // A 16-bit mono WAV of `frames` silent frames under the resources folder.
    void WriteWav(const std::string& resourcePath, int frames) const;

    // Back to the project's own resources folder (the game data, for scene tests).
    void UseProjectResources() const;

    std::filesystem::path resources;

private:
    struct Line {
        Engine::LogLevel level;
        std::string message;
    };

    mutable std::mutex _logMutex;
    std::vector<Line> _log;
    int _subscription = 0;
    std::filesystem::path _previousRoot;
};

} // namespace EffectsTest
