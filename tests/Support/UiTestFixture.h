#pragma once

#include "Support/EngineTestFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <string>

namespace EngineTest {

// A clean engine with a screen of a chosen size and helpers that build UI objects.
class UiTestFixture : public EngineTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    void SetScreen(int width, int height);
    Engine::Ref<Engine::Canvas> MakeCanvas(const std::string& name = "Canvas");
    // A rectangle under parent with the given anchors (both), pivot, size and position.
    Engine::Ref<Engine::RectTransform> MakeRect(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                Engine::Vector2 size = {100.0f, 100.0f}, Engine::Vector2 position = {});
    Engine::Ref<Engine::Image> MakeImage(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                         Engine::Vector2 size = {100.0f, 100.0f}, Engine::Vector2 position = {});
};

} // namespace EngineTest
