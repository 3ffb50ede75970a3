/*
 * Builds a picture popup under a UI layer and leaves its motion and removal to FloatingTextAnim.
 * No fly target is set, so the popup drifts, and the canvas group is there for its fade.
 */
#include "Effects/Feedback/SpritePopup.h"

#include "Effects/Feedback/FloatingTextAnim.h"
#include "Effects/Feedback/PopupRect.h"
#include "Engine/Objects/GameObject.h"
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
    // The height counts as at least 1, which avoids a division by zero. A sprite of 1400 by 400
    // gives 3.5, so a popup 700 wide is 200 high.
    const float aspect = sprite->PixelRect().width / std::max(1.0f, sprite->PixelRect().height);
    PopupRect::CentreAt(popup, parentLayer, {widthPx, widthPx / aspect}, worldPos);

    Engine::Ref<Engine::Image> image = popup->GetComponent<Engine::Image>();
    image->sprite = sprite;
    image->preserveAspect = true;
    image->raycastTarget = false;

    popup->AddComponent<FloatingTextAnim>()->duration = duration;
}

} // namespace Kelvaro::Effects
