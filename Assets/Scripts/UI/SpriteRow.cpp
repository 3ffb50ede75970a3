/*
 * Stateless helpers for a row of images under a host: one empties it, one adds a single image, one
 * measures the row. Nothing is remembered between calls, so a redraw has to clear the host first
 * or the new images join the old.
 */
#include "UI/SpriteRow.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <numeric>
#include <utility>

namespace Kelvaro::UI {

void SpriteRow::Clear(const Engine::Ref<Engine::Transform>& host)
{
    if (!host) {
        return;
    }
    for (int i = host->ChildCount() - 1; i >= 0; --i) {
        if (Engine::Ref<Engine::Transform> child = host->GetChild(i)) {
            Engine::Object::Destroy(child->GetGameObject());
        }
    }
}

Engine::Ref<Engine::Image> SpriteRow::AddImage(const Engine::Ref<Engine::Transform>& host, std::string name,
                                               Engine::Vector2 size, Engine::Vector2 position,
                                               std::shared_ptr<const Engine::Sprite> sprite, bool preserveAspect)
{
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create(std::move(name));
    Engine::Ref<Engine::RectTransform> rect = object->AddComponent<Engine::RectTransform>();
    Engine::Ref<Engine::Image> image = object->AddComponent<Engine::Image>();
    rect->SetParent(host, false);
    // Pivot and both anchors sit at the centre, so the position is the offset from the host's
    // middle to the image's middle.
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    image->sprite = std::move(sprite);
    image->preserveAspect = preserveAspect;
    image->raycastTarget = false;
    return image;
}

float SpriteRow::Span(const std::vector<float>& widths, float spacing)
{
    // An empty list leaves early because size() - 1 is unsigned and would wrap to a huge gap
    // count. Widths 10, 20 and 30 with spacing 5 give 60 + 2 * 5 = 70.
    if (widths.empty()) {
        return 0.0f;
    }
    return std::accumulate(widths.begin(), widths.end(), 0.0f) + spacing * static_cast<float>(widths.size() - 1);
}

} // namespace Kelvaro::UI
