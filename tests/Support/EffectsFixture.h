#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Log.h"
#include "Engine/Objects/Ref.h"
#include "Engine/UI/RectTransform.h"
#include "Support/EngineTestFixture.h"
#include "Support/TempDirectory.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace EffectsTest {

// The clean engine of the engine fixture with a fixed random seed, the recording audio output and an
// empty resources folder.
class EffectsFixture : public EngineTest::EngineTestFixture {
protected:
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    void SetUp() override;
    void TearDown() override;

    // Runs frames until the condition holds (checked after each frame) or `limit` frames ran; returns the
    // frames run, or -1 when it never held.
    int FramesUntil(const std::function<bool()>& condition, int limit = 600);

    // A plain UI rectangle at the root: with no canvas above, world points are its local points.
    static Engine::Ref<Engine::RectTransform> MakeLayer(const std::string& name = "FlyLayer");
    static std::vector<Engine::Ref<Engine::GameObject>> ChildrenNamed(const Engine::Ref<Engine::RectTransform>& parent,
                                                                    const std::string& name);

    using EngineTestFixture::LogContains;
    bool LogContains(Engine::LogLevel level, const std::string& fragment) const;
    int LogCount(Engine::LogLevel level, const std::string& fragment = "") const;

    // A 16-bit mono WAV of `frames` silent frames under the resources folder.
    void WriteWav(const std::string& resourcePath, int frames) const;

    // A file of this text under the resources folder (a path with its extension).
    void WriteResource(const std::string& file, const std::string& text) const;
    // A 4 x 4 PNG of one colour under the resources folder.
    void WritePng(const std::string& resourcePath, const Engine::Color& color) const;

    // Back to the project's own resources folder (the game data, for scene tests).
    void UseProjectResources() const;

private:
    std::optional<EngineTest::TempDirectory> _resources;
    std::filesystem::path _previousRoot;
};

} // namespace EffectsTest
