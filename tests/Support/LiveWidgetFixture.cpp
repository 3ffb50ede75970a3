/*
 * Adds a canvas and a fixed number culture to the live-server fixture, and builds named rectangle
 * objects under that canvas for widget tests.
 */
#include "Support/LiveWidgetFixture.h"

#include "Engine/Text/TextFormat.h"
#include "Engine/UI/Canvas.h"

namespace EngineTest {

void LiveWidgetFixture::SetUp()
{
    LiveBackendFixture::SetUp();
    _culture = Engine::TextFormat::CurrentCulture();
    Engine::TextFormat::SetCurrentCulture(Engine::NumberCulture::Invariant());
    canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>()->GetTransform();
}

void LiveWidgetFixture::TearDown()
{
    // The culture is static state that outlives the fixture, so the saved one goes back for later
    // tests.
    Engine::TextFormat::SetCurrentCulture(_culture);
    LiveBackendFixture::TearDown();
}

Engine::Ref<Engine::GameObject> LiveWidgetFixture::Make(const std::string& name)
{
    Engine::Ref<Engine::RectTransform> rect = Engine::GameObject::Create(name)->AddComponent<Engine::RectTransform>();
    rect->SetParent(canvas, false);
    return rect->GetGameObject();
}

} // namespace EngineTest
