/*
 * Keeps the images of one row for reuse, indexed by slot. A redraw removes foreign children,
 * places slots from 0 up and then hides from the number placed. _images is also the record of what
 * the row made, and a child found there is spared by RemoveForeignChildren. The host has to stay
 * the same for the row's life, as a kept image is not moved to another parent.
 */
#include "UI/Text/SpriteRow.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>
#include <numeric>

namespace Kelvaro::UI {

void SpriteRow::Place(const Engine::Ref<Engine::Transform>& host, std::size_t slot, const std::string& name,
                      Engine::Vector2 size, Engine::Vector2 position, const std::shared_ptr<const Engine::Sprite>& sprite,
                      bool preserveAspect)
{
    // Growing past the end by more than one leaves empty entries between, which HideFrom and Made
    // test for.
    if (slot >= _images.size()) {
        _images.resize(slot + 1);
    }
    Engine::Ref<Engine::Image>& image = _images[slot];
    if (!image) {
        image = MakeImage(host, name);
    }
    Engine::Ref<Engine::GameObject> object = image->GetGameObject();
    if (object->Name() != name) {
        object->SetName(name);
    }
    Engine::Ref<Engine::RectTransform> rect = image->GetRectTransform();
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    image->sprite = sprite;
    image->preserveAspect = preserveAspect;
    // Undoes an earlier HideFrom, as when a number gets longer again.
    object->SetActive(true);
}

void SpriteRow::HideFrom(std::size_t count)
{
    for (std::size_t slot = count; slot < _images.size(); ++slot) {
        if (_images[slot]) {
            _images[slot]->GetGameObject()->SetActive(false);
        }
    }
}

void SpriteRow::RemoveForeignChildren(const Engine::Ref<Engine::Transform>& host) const
{
    for (int i = host->ChildCount() - 1; i >= 0; --i) {
        const Engine::Ref<Engine::Transform>& child = host->GetChild(i);
        // A child already waiting to be destroyed can still be in the list; it is passed over and
        // not destroyed twice.
        if (child && !child->GetGameObject()->IsPendingDestroy() && !Made(child)) {
            Engine::Object::Destroy(child->GetGameObject());
        }
    }
}

bool SpriteRow::Made(const Engine::Ref<Engine::Transform>& child) const
{
    // Compares transforms, not names, since names change with the character shown. Each child is
    // checked against the whole list, which suits short rows.
    return std::any_of(_images.begin(), _images.end(),
                       [&child](const Engine::Ref<Engine::Image>& image) { return image && image->GetTransform() == child; });
}

Engine::Ref<Engine::Image> SpriteRow::MakeImage(const Engine::Ref<Engine::Transform>& host, const std::string& name)
{
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create(name);
    Engine::Ref<Engine::RectTransform> rect = object->AddComponent<Engine::RectTransform>();
    Engine::Ref<Engine::Image> image = object->AddComponent<Engine::Image>();
    rect->SetParent(host, false);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    image->raycastTarget = false;
    return image;
}

float SpriteRow::Span(const std::vector<float>& widths, float spacing)
{
    // Guards the unsigned size() - 1 below, which would wrap around for an empty row.
    if (widths.empty()) {
        return 0.0f;
    }
    return std::accumulate(widths.begin(), widths.end(), 0.0f) + spacing * static_cast<float>(widths.size() - 1);
}

} // namespace Kelvaro::UI
