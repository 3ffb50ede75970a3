/*
 * Creates a text object under a UI layer and destroys it when its duration has passed. Both spawn
 * calls share one path, as the flying one forwards to the other. The duration is stored on the
 * added component, whose start step launches a routine that waits and then removes the object.
 */
#include "Effects/FloatingText.h"

#include "Engine/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/WaitForSeconds.h"

namespace Kelvaro::Effects {

// The flight itself comes with the popup's motion; the text already shows for its time.
void FloatingText::SpawnFlyToTarget(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                                    const std::string& text, Engine::Color color,
                                    const Engine::Ref<Engine::RectTransform>&, int fontSize, float duration)
{
    Spawn(parentLayer, worldPos, text, color, fontSize, duration);
}

void FloatingText::Spawn(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos,
                         const std::string& text, Engine::Color color, int fontSize, float duration)
{
    if (!parentLayer) {
        return;
    }
    Engine::Ref<Engine::GameObject> popup = Engine::GameObject::Create<Engine::RectTransform>("FloatingText");
    popup->GetTransform()->SetParent(parentLayer, false);
    // Set after parenting, so the layer's own transform does not shift the popup from its world
    // point.
    popup->GetTransform()->SetPosition(worldPos);
    Engine::Ref<Engine::Text> label = popup->AddComponent<Engine::Text>();
    label->text = text;
    label->color = color;
    label->fontSize = fontSize;
    // The duration must be in place before the start step runs, since the routine waits for this
    // field and its default is 0.
    popup->AddComponent<FloatingText>()->_duration = duration;
}

void FloatingText::Start()
{
    StartRoutine(ExpireAfterDuration());
}

Engine::Routine FloatingText::ExpireAfterDuration()
{
    co_await Engine::WaitForSeconds(_duration);
    Engine::Object::Destroy(GetGameObject());
}

} // namespace Kelvaro::Effects
