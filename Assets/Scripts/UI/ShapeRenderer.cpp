#include "UI/ShapeRenderer.h"

#include "Effects/Progression/ThemeManager.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Kelvaro::UI {

namespace {

const Engine::Color RimColor{0.0f, 0.0f, 0.0f, 0.55f};
const Engine::Color HighlightColor{1.0f, 1.0f, 1.0f, 0.32f};
const Engine::Color ShadeColor{0.0f, 0.0f, 0.0f, 0.28f};
constexpr float RimWidth = 2.0f;

// A plain image that never catches pointer input, attached to parent in local coordinates.
Engine::Ref<Engine::Image> MakeBlockImage(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                          const Engine::Color& color)
{
    Engine::Ref<Engine::Image> image = Engine::GameObject::Create(name)->AddComponent<Engine::Image>();
    image->GetTransform()->SetParent(parent, false);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// Stretches the image's rectangle over a part of its parent.
void Stretch(const Engine::Ref<Engine::Image>& image, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax,
             Engine::Vector2 offsetMin, Engine::Vector2 offsetMax)
{
    Engine::Ref<Engine::RectTransform> rect = image->GetRectTransform();
    rect->SetAnchorMin(anchorMin);
    rect->SetAnchorMax(anchorMax);
    rect->SetOffsetMin(offsetMin);
    rect->SetOffsetMax(offsetMax);
}

std::shared_ptr<const Engine::Sprite> ThemeSpriteFor(const Core::ShapeDefinition& def)
{
    Engine::Ref<Effects::ThemeManager> themes = Effects::ThemeManager::Instance();
    return themes ? themes->GetSpriteForShape(def.Id) : nullptr;
}

} // namespace

void ShapeRenderer::Render(const Engine::Ref<Engine::Transform>& parent, const Core::ShapePtr& def, float cellSize,
                           float spacing)
{
    Clear(parent);
    // Without a parent the squares would pile up outside every canvas.
    if (!parent || !def || def->Cells.empty()) {
        return;
    }
    const Core::Int2 bounds = def->Bounds();
    const float width = cellSize * static_cast<float>(bounds.x) + spacing * static_cast<float>(bounds.x - 1);
    const float height = cellSize * static_cast<float>(bounds.y) + spacing * static_cast<float>(bounds.y - 1);
    const std::shared_ptr<const Engine::Sprite> themeSprite = ThemeSpriteFor(*def);
    const float pitch = cellSize + spacing;
    for (const Core::Int2& cell : def->Cells) {
        const Engine::Vector2 pos{pitch * static_cast<float>(cell.x) - width * 0.5f + cellSize * 0.5f,
                                  height * 0.5f - pitch * static_cast<float>(cell.y) - cellSize * 0.5f};
        BuildGemCell(parent, def->CellColor, cellSize, pos, Engine::TextFormat::Format("SC_{0}_{1}", cell.x, cell.y),
                     themeSprite);
    }
}

void ShapeRenderer::Clear(const Engine::Ref<Engine::Transform>& parent)
{
    if (!parent) {
        return;
    }
    for (int i = parent->ChildCount() - 1; i >= 0; --i) {
        if (Engine::Ref<Engine::Transform> child = parent->GetChild(i)) {
            Engine::Object::Destroy(child->GetGameObject());
        }
    }
}

void ShapeRenderer::BuildGemCell(const Engine::Ref<Engine::Transform>& parent, const Engine::Color& baseColor,
                                 float size, Engine::Vector2 pos, const std::string& name,
                                 const std::shared_ptr<const Engine::Sprite>& themeSprite)
{
    Engine::Ref<Engine::Image> square = MakeBlockImage(name, parent, themeSprite ? Engine::Color::White() : RimColor);
    Engine::Ref<Engine::RectTransform> rect = square->GetRectTransform();
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta({size, size});
    rect->SetAnchoredPosition(pos);
    if (themeSprite) {
        square->sprite = themeSprite;
        square->preserveAspect = false;
        return;
    }
    Engine::Ref<Engine::Image> body = MakeBlockImage("Body", square->GetTransform(), baseColor);
    Stretch(body, {0.0f, 0.0f}, {1.0f, 1.0f}, {RimWidth, RimWidth}, {-RimWidth, -RimWidth});
    Engine::Ref<Engine::Image> highlight = MakeBlockImage("Hl", body->GetTransform(), HighlightColor);
    Stretch(highlight, {0.0f, 0.72f}, {1.0f, 1.0f}, {}, {});
    Engine::Ref<Engine::Image> shade = MakeBlockImage("Sh", body->GetTransform(), ShadeColor);
    Stretch(shade, {0.0f, 0.0f}, {1.0f, 0.18f}, {}, {});
}

} // namespace Kelvaro::UI
