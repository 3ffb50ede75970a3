/*
 * Gives each test a 1080 by 1920 screen and builds UI objects on it. MakeImage builds on MakeRect,
 * so both place their objects alike.
 */
#include "Support/UiTestFixture.h"

#include "Engine/Loop/Screen.h"

namespace EngineTest {

void UiTestFixture::SetUp()
{
    EngineTestFixture::SetUp();
    SetScreen(1080, 1920);
}

void UiTestFixture::TearDown()
{
    EngineTestFixture::TearDown();
    // The screen size is static and outlives the fixture, so a test that changed it must not pass
    // its size on to the next.
    Engine::Screen::SetSize(1080, 1920);
}

void UiTestFixture::SetScreen(int width, int height)
{
    // The size is set first, since the canvases are then fitted to it.
    Engine::Screen::SetSize(width, height);
    Engine::Canvas::FitAllToScreen();
}

Engine::Ref<Engine::Canvas> UiTestFixture::MakeCanvas(const std::string& name)
{
    return Engine::GameObject::Create(name)->AddComponent<Engine::Canvas>();
}

// Sets only the parent, size and position; anchors and pivot keep the component's defaults, and a
// test that needs others sets them on the result.
Engine::Ref<Engine::RectTransform> UiTestFixture::MakeRect(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                           Engine::Vector2 size, Engine::Vector2 position)
{
    auto rect = Engine::GameObject::Create(name)->AddComponent<Engine::RectTransform>();
    rect->SetParent(parent, false);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

Engine::Ref<Engine::Image> UiTestFixture::MakeImage(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                    Engine::Vector2 size, Engine::Vector2 position)
{
    auto rect = MakeRect(name, parent, size, position);
    return rect->GetGameObject()->AddComponent<Engine::Image>();
}

} // namespace EngineTest
