/*
 * Parents a popup to its layer and gives it a centred rectangle of the given size.
 */
#include "Effects/Feedback/PopupRect.h"

#include "Engine/UI/RectTransform.h"

namespace Kelvaro::Effects {

void PopupRect::CentreAt(const Engine::Ref<Engine::GameObject>& popup, const Engine::Ref<Engine::RectTransform>& parentLayer,
                         Engine::Vector2 size, Engine::Vector3 worldPos)
{
    Engine::Ref<Engine::RectTransform> rect = popup->GetComponent<Engine::RectTransform>();
    rect->SetParent(parentLayer, false);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    rect->SetSizeDelta(size);
    // Set last, so the world position holds whatever the parent, pivot and anchors did before.
    rect->SetPosition(worldPos);
}

} // namespace Kelvaro::Effects
