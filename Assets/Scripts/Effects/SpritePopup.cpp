/*
 * Builds a one-off UI object for a sprite, sized from the requested width, and leaves its movement
 * to the animation component added at the end.
 */
#include "Effects/SpritePopup.h"

#include "Effects/FloatingTextAnim.h"
#include "Engine/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

#include <algorithm>

namespace Kelvaro::Effects {

void SpritePopup::Spawn(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                        const std::shared_ptr<const Engine::Sprite>& sprite, float widthPx, float duration)
{
    if (!parentLayer || !sprite) {
        return;
    }
    Engine::Ref<Engine::GameObject> popup =
        Engine::GameObject::Create<Engine::RectTransform, Engine::Image, Engine::CanvasGroup>("SpritePopup");
    Engine::Ref<Engine::RectTransform> rect = popup->GetComponent<Engine::RectTransform>();
    rect->SetParent(parentLayer, false);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    // A 200 by 100 pixel sprite has an aspect of 2, so a widthPx of 700 gives a height of 350. The
    // floor of 1 keeps a zero pixel height out of the division.
    const float aspect = sprite->PixelRect().width / std::max(1.0f, sprite->PixelRect().height);
    rect->SetSizeDelta({widthPx, widthPx / aspect});
    // Placed after the parent, anchors and size are set, so those steps cannot shift the popup off
    // worldPos.
    rect->SetPosition(worldPos);

    Engine::Ref<Engine::Image> image = popup->GetComponent<Engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;

    popup->AddComponent<FloatingTextAnim>()->duration = duration;
}

} // namespace Kelvaro::Effects
