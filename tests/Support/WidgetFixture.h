#pragma once

#include "Support/UiTestFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/Text/SpriteNumber.h"

#include <memory>
#include <string>
#include <vector>

namespace UiTest {

// A clean engine with a canvas, an English number culture and helpers that build widgets the way a
// scene builder does: fields set before the component wakes.
class WidgetFixture : public EngineTest::UiTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A component on a new active object under the canvas.
    template <typename T>
    Engine::Ref<T> AddToCanvas(const std::string& name, Engine::Vector2 size = {100.0f, 100.0f})
    {
        return MakeRect(name, canvas->GetTransform(), size)->GetGameObject()->AddComponent<T>();
    }
    // A component on a new inactive object under the canvas; Wake activates it.
    template <typename T>
    Engine::Ref<T> AddAsleep(const std::string& name, Engine::Vector2 size = {100.0f, 100.0f})
    {
        Engine::Ref<Engine::RectTransform> rect = MakeRect(name, canvas->GetTransform(), size);
        rect->GetGameObject()->SetActive(false);
        return rect->GetGameObject()->AddComponent<T>();
    }
    template <typename T>
    static void Wake(const Engine::Ref<T>& component)
    {
        component->GetGameObject()->SetActive(true);
    }

    Engine::Ref<Engine::Text> MakeText(const std::string& name);
    // A button on a plain image under the canvas.
    Engine::Ref<Engine::Button> MakeButton(const std::string& name);
    // A sprite number 60 high under the canvas with ten 36 x 56 digit sprites (aspect at height 56: width 36).
    Engine::Ref<Kelvaro::UI::SpriteNumber> AddNumber(const std::string& name, float width);
    // A plain sprite of the given pixel size.
    static std::shared_ptr<const Engine::Sprite> MakeSprite(int width, int height);
    static std::vector<std::shared_ptr<const Engine::Sprite>> MakeSprites(int count, int width, int height);
    // Names of the children that show: neither hidden nor waiting for their deferred destroy.
    static std::vector<std::string> ChildNames(const Engine::Ref<Engine::Transform>& parent);
    static int LiveChildCount(const Engine::Ref<Engine::Transform>& parent);

    Engine::Ref<Engine::Canvas> canvas;

private:
    Engine::NumberCulture _culture;
};

} // namespace UiTest
