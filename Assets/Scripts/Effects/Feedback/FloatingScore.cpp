/*
 * Assembles the score popup from a root with a canvas group, an optional caption, a plus sign and
 * a sprite number. Spawn lays out the parts around the root's centre, using an estimated number
 * width to place the plus. It then adds a FloatingTextAnim to the root and hands it the duration
 * and target; from there on the popup is no longer tracked here.
 */
#include "Effects/Feedback/FloatingScore.h"

#include "Effects/Feedback/FloatingTextAnim.h"
#include "Effects/Feedback/PopupLabel.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "UI/Text/SpriteNumber.h"

namespace Kelvaro::Effects {

namespace {

constexpr Engine::Color CaptionColor{1.0f, 0.95f, 0.55f, 1.0f};
constexpr Engine::Color PlusColor{1.0f, 0.85f, 0.2f, 1.0f};
constexpr Engine::Color OutlineColor{0.0f, 0.0f, 0.0f, 0.85f};
constexpr Engine::Vector2 OutlineDistance{3.0f, -3.0f};
constexpr Engine::Vector2 Centre{0.5f, 0.5f};
constexpr Engine::Vector2 TopCentre{0.5f, 1.0f};

Engine::Ref<Engine::RectTransform> MakeChild(Engine::Ref<Engine::GameObject> object,
                                             const Engine::Ref<Engine::RectTransform>& parent, Engine::Vector2 anchor,
                                             Engine::Vector2 size, Engine::Vector2 position)
{
    Engine::Ref<Engine::RectTransform> rect = object->GetComponent<Engine::RectTransform>();
    rect->SetParent(parent, false);
    // One point serves as both anchors and the pivot. The size is therefore absolute, and a zero
    // position lines that point of the child up with the same point of the parent.
    rect->SetAnchorMin(anchor);
    rect->SetAnchorMax(anchor);
    rect->SetPivot(anchor);
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(position);
    return rect;
}

void MakeOutlinedLabel(const char* name, const Engine::Ref<Engine::RectTransform>& parent, Engine::Vector2 anchor,
                       Engine::Vector2 size, Engine::Vector2 position, const std::string& text, Engine::Color color,
                       int fontSize)
{
    Engine::Ref<Engine::GameObject> object = Engine::GameObject::Create<Engine::RectTransform, Engine::Text>(name);
    MakeChild(object, parent, anchor, size, position);
    PopupLabel::Style(object, text, color, fontSize, OutlineColor, OutlineDistance);
}

} // namespace

void FloatingScore::Spawn(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos, int points,
                          const Digits& goldDigits, const Engine::Ref<Engine::RectTransform>& flyTarget,
                          const std::string& caption, float durationSec, float digitHeight)
{
    // Fewer sprites than digits could leave a digit without a picture, so nothing is shown at all.
    if (!parentLayer || goldDigits.size() < UI::SpriteNumber::DigitCount) {
        return;
    }
    const float h = digitHeight;
    const bool hasCaption = !caption.empty();
    Engine::Ref<Engine::GameObject> root =
        Engine::GameObject::Create<Engine::RectTransform, Engine::CanvasGroup>("FloatingScore");
    Engine::Ref<Engine::RectTransform> rootRect =
        MakeChild(root, parentLayer, Centre, {Width, hasCaption ? h + CaptionDrop : h}, {});
    // World placement comes last, replacing the zero anchored position given by MakeChild.
    rootRect->SetPosition(worldPos);

    float y = 0.0f;
    if (hasCaption) {
        MakeOutlinedLabel("Caption", rootRect, TopCentre, {Width, CaptionHeight}, {}, caption, CaptionColor, 50);
        // Moves the plus and the number down to clear the caption. At digit height 130 the root is
        // 200 tall, the caption covers 40 to 100 above its centre, and the digits are centred 70
        // below it.
        y = -CaptionDrop;
    }
    // For 1250 at height 130 this is 0.65 * 130 * 4 = 338. The plus is then centred at -204 and
    // ends at -174, while the number's box starts at -149.
    const float w = CharacterWidth * h * static_cast<float>(std::to_string(points).size());
    MakeOutlinedLabel("Plus", rootRect, Centre, {PlusWidth, h}, {-0.5f * w - 35.0f, y}, "+", PlusColor,
                      static_cast<int>(0.85f * h));

    Engine::Ref<Engine::GameObject> numberObject =
        Engine::GameObject::Create<Engine::RectTransform, UI::SpriteNumber>("Number");
    MakeChild(numberObject, rootRect, Centre, {w, h}, {20.0f, y});
    Engine::Ref<UI::SpriteNumber> number = numberObject->GetComponent<UI::SpriteNumber>();
    number->SetAnimated(false);
    number->SetDigits(goldDigits);
    number->Configure(0.6f * h, h, 2.0f);
    // The width estimate counts the characters of the bare number, so separators would make it too
    // small.
    number->SetCommas(false);
    number->SetValue(points);

    Engine::Ref<FloatingTextAnim> anim = root->AddComponent<FloatingTextAnim>();
    // Set after the component is added, so code that runs during the add cannot rely on these
    // values.
    anim->duration = durationSec;
    anim->flyTarget = flyTarget;
}

} // namespace Kelvaro::Effects
