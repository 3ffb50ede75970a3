/*
 * Adds a canvas and a fixed number culture to the UI fixture, then builds widgets under that
 * canvas. The helpers that add to the canvas need SetUp to have run, while the sprite and child
 * helpers are static and work without it.
 */
#include "Support/WidgetFixture.h"

namespace UiTest {

void WidgetFixture::SetUp()
{
    UiTestFixture::SetUp();
    // The culture is global, so the current one is saved before it is replaced and TearDown puts
    // it back. The invariant one keeps expected number texts the same on every machine.
    _culture = Engine::TextFormat::CurrentCulture();
    Engine::TextFormat::SetCurrentCulture(Engine::NumberCulture::Invariant());
    canvas = MakeCanvas();
}

void WidgetFixture::TearDown()
{
    Engine::TextFormat::SetCurrentCulture(_culture);
    UiTestFixture::TearDown();
}

Engine::Ref<Engine::Text> WidgetFixture::MakeText(const std::string& name)
{
    return AddToCanvas<Engine::Text>(name);
}

Engine::Ref<Engine::Button> WidgetFixture::MakeButton(const std::string& name)
{
    return MakeImage(name, canvas->GetTransform())->GetGameObject()->AddComponent<Engine::Button>();
}

Engine::Ref<Kelvaro::UI::SpriteNumber> WidgetFixture::AddNumber(const std::string& name, float width)
{
    Engine::Ref<Kelvaro::UI::SpriteNumber> number = AddToCanvas<Kelvaro::UI::SpriteNumber>(name, {width, 60.0f});
    // One sprite for each digit, all of the same size, so the width of a number depends only on
    // how many glyphs it shows.
    number->SetDigits(MakeSprites(Kelvaro::UI::SpriteNumber::DigitCount, 36, 56));
    return number;
}

std::shared_ptr<const Engine::Sprite> WidgetFixture::MakeSprite(int width, int height)
{
    // One white pixel for each position: 36 by 56 needs 2016 of them.
    return Engine::Sprite::FromPixels(width, height,
                                      std::vector<Engine::Color>(static_cast<std::size_t>(width * height), Engine::Color::White()),
                                      "Test");
}

std::vector<std::shared_ptr<const Engine::Sprite>> WidgetFixture::MakeSprites(int count, int width, int height)
{
    std::vector<std::shared_ptr<const Engine::Sprite>> sprites;
    for (int i = 0; i < count; ++i) {
        sprites.push_back(MakeSprite(width, height));
    }
    return sprites;
}

std::vector<std::string> WidgetFixture::ChildNames(const Engine::Ref<Engine::Transform>& parent)
{
    std::vector<std::string> names;
    for (int i = 0; i < parent->ChildCount(); ++i) {
        Engine::Ref<Engine::Transform> child = parent->GetChild(i);
        // ChildCount still includes hidden children and those waiting to be destroyed. Of three
        // children, one hidden and one pending, a single name is returned. Only the child's own
        // active flag counts, so a hidden parent does not empty the list.
        if (child && child->GetGameObject()->ActiveSelf() && !child->GetGameObject()->IsPendingDestroy()) {
            names.push_back(child->GetGameObject()->Name());
        }
    }
    return names;
}

int WidgetFixture::LiveChildCount(const Engine::Ref<Engine::Transform>& parent)
{
    return static_cast<int>(ChildNames(parent).size());
}

} // namespace UiTest
