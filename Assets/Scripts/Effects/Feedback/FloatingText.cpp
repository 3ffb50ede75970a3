/*
 * Creates one-line text popups that either drift or fly to a target. Both public calls go through
 * SpawnInternal and differ only in the target they pass. It builds a single object holding text
 * and canvas group, places and styles it, then leaves the movement to a FloatingTextAnim.
 */
#include "Effects/Feedback/FloatingText.h"

#include "Effects/Feedback/FloatingTextAnim.h"
#include "Effects/Feedback/PopupLabel.h"
#include "Effects/Feedback/PopupRect.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"

namespace Kelvaro::Effects {

void FloatingText::Spawn(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                         const std::string& text, Engine::Color color, int fontSize, float duration)
{
    SpawnInternal(parentLayer, worldPos, text, color, fontSize, duration, nullptr);
}

void FloatingText::SpawnFlyToTarget(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                                    const std::string& text, Engine::Color color,
                                    const Engine::Ref<Engine::RectTransform>& target, int fontSize, float duration)
{
    // An empty target is not rejected and gives the same popup as Spawn.
    SpawnInternal(parentLayer, worldPos, text, color, fontSize, duration, target);
}

void FloatingText::SpawnInternal(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                                 const std::string& text, Engine::Color color, int fontSize, float duration,
                                 const Engine::Ref<Engine::RectTransform>& target)
{
    // Without a layer there is nowhere to show the popup, so the call does nothing.
    if (!parentLayer) {
        return;
    }
    Engine::Ref<Engine::GameObject> popup =
        Engine::GameObject::Create<Engine::RectTransform, Engine::Text, Engine::CanvasGroup>("FloatingText");
    PopupRect::CentreAt(popup, parentLayer, BoxSize, worldPos);

    PopupLabel::Style(popup, text, color, fontSize, Engine::Color(0.0f, 0.0f, 0.0f, 0.9f), {4.0f, -4.0f});

    Engine::Ref<FloatingTextAnim> anim = popup->AddComponent<FloatingTextAnim>();
    anim->duration = duration;
    // Left empty for Spawn; this reference alone tells the animation which kind of popup it has.
    anim->flyTarget = target;
}

} // namespace Kelvaro::Effects
