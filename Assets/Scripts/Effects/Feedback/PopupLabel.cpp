/*
 * Fills in the text component of a popup object and gives the same object an outline.
 */
#include "Effects/Feedback/PopupLabel.h"

#include "Engine/UI/Outline.h"
#include "Engine/UI/Text.h"

namespace Kelvaro::Effects {

void PopupLabel::Style(const Engine::Ref<Engine::GameObject>& object, const std::string& text, Engine::Color color,
                       int fontSize, Engine::Color outlineColor, Engine::Vector2 outlineDistance)
{
    // The object must already carry a text component, which is used without a check. The outline
    // is added here, so call this once per object.
    Engine::Ref<Engine::Text> label = object->GetComponent<Engine::Text>();
    label->text = text;
    label->alignment = Engine::TextAnchor::MiddleCenter;
    label->color = color;
    label->fontSize = fontSize;
    label->fontStyle = Engine::FontStyle::Bold;
    label->raycastTarget = false;
    label->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;

    Engine::Ref<Engine::Outline> outline = object->AddComponent<Engine::Outline>();
    outline->effectColor = outlineColor;
    outline->effectDistance = outlineDistance;
}

} // namespace Kelvaro::Effects
