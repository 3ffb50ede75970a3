/*
 * Builds the shared pieces of menu screens from the smaller builders of LayoutKit. A panel is put
 * together in steps: MakePanelFace or MakeModal gives a titled face, the caller fills that face,
 * and FinishPanel then adds a missing close button and hides the whole modal. Buttons, spinners
 * and body text can go under whatever parent they are given. The kit keeps no state of its own, so
 * what a caller needs later must be kept from the returned refs.
 */
#include "Scenes/Kits/MenuLayoutKit.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/Kits/LayoutKit.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using K = LayoutKit;

constexpr float TitleHeight = 120.0f;
constexpr float CloseSize = 84.0f;
constexpr float CloseInset = 22.0f;
constexpr Color CloseFace{0.22f, 0.16f, 0.42f, 1.0f};
constexpr int SpinnerDots = 10;
constexpr float SpinnerRadius = 46.0f;
constexpr float SpinnerDot = 20.0f;
constexpr float SpinnerTurnSeconds = 1.1f;

// A round button in an upper corner of a modal's face, with one symbol on it.
Ref<Engine::Button> MakeCornerButton(const std::string& name, const Ref<Engine::RectTransform>& face, Vector2 corner,
                                     const std::string& symbol)
{
    // The horizontal inset points inwards from whichever side the corner is on, while the vertical
    // one always goes down, so this suits upper corners only. An x of 1 gives {-22, -22} and an x
    // of 0 gives {22, -22}.
    const Vector2 inset{corner.x > 0.5f ? -CloseInset : CloseInset, -CloseInset};
    // A radius of half the side, 42 for 84, makes the square panel a disc. The last argument lets
    // the disc catch the pointer, which the button on it needs.
    Ref<Engine::Image> disc = K::MakePanel(name, face, corner, inset, {CloseSize, CloseSize}, CloseSize * 0.5f, CloseFace, true);
    K::MakeLabel("Symbol", disc->GetTransform(), symbol, 44, Color::White());
    Ref<Engine::Button> button = disc->GetGameObject()->AddComponent<Engine::Button>();
    button->targetGraphic = disc;
    return button;
}

} // namespace

Ref<Engine::RectTransform> MenuLayoutKit::MakeModal(const std::string& name, const Ref<Engine::Transform>& root, Vector2 size,
                                                    const std::string& title)
{
    Ref<Engine::RectTransform> face = K::MakeModal(name, root, size);
    Ref<Engine::RectTransform> titleRect = K::MakeRect("Title", face);
    // The width leaves room for a corner button on both sides, so the title stays centred and
    // clear of them: a 920 wide modal gives 920 - 2 * (84 + 22) = 708.
    K::Pin(titleRect, K::TopCentre, {0.0f, -18.0f}, {size.x - 2.0f * (CloseSize + CloseInset), TitleHeight});
    Ref<Engine::Text> label = K::MakeLabel("Text", titleRect, title, 58, K::GoldText);
    K::AddOutline(label, K::InkColor, 3.0f);
    return face;
}

Ref<Engine::RectTransform> MenuLayoutKit::MakePanelFace(const std::string& name, const Ref<Engine::Transform>& root, float height,
                                                        const std::string& title)
{
    return MakeModal(name, root, {ModalWidth, height}, title);
}

void MenuLayoutKit::FinishPanel(const Ref<Engine::RectTransform>& face, Ref<Engine::GameObject>& modal, Ref<Engine::Button>& close)
{
    // The close ref is read as well as written: a panel that already set its own button keeps it.
    if (!close) {
        close = MakeCloseButton(face);
    }
    modal = K::ModalRoot(face);
    modal->SetActive(false);
}

Ref<Engine::Button> MenuLayoutKit::MakeCloseButton(const Ref<Engine::RectTransform>& face)
{
    return MakeCornerButton("CloseButton", face, K::TopRight, "✕");
}

Ref<Engine::Button> MenuLayoutKit::MakeInfoButton(const Ref<Engine::RectTransform>& face)
{
    return MakeCornerButton("InfoButton", face, K::TopLeft, "i");
}

MenuLayoutKit::LabelledButton MenuLayoutKit::MakeButton(const std::string& name, const Ref<Engine::Transform>& parent,
                                                        Vector2 anchor, Vector2 position, Vector2 size, Color face,
                                                        const std::string& text, Color ink, int fontSize)
{
    // Low buttons get fully round ends and tall ones stop at 48: a height of 84 gives 42, a height
    // of 124 gives 48 instead of 62.
    const float radius = std::min(size.y * 0.5f, 48.0f);
    const K::GlossStyle gloss{radius, radius * 0.6f, size.y * 0.07f, 0.26f};
    return K::MakeGlossyButton(name, parent, anchor, position, size, face, gloss, text, ink, fontSize);
}

Ref<Engine::RectTransform> MenuLayoutKit::MakeSpinner(const std::string& name, const Ref<Engine::Transform>& parent, Vector2 position,
                                                      const std::string& caption)
{
    constexpr float Size = 2.0f * (SpinnerRadius + SpinnerDot);
    Ref<Engine::RectTransform> spinner = K::MakeRect(name, parent);
    K::Pin(spinner, K::Centre, position, {Size, Size});
    spinner->SetPivot(K::Centre);
    // The dots sit on a wheel of their own, so that turning it leaves the caption, a child of the
    // spinner, upright.
    Ref<Engine::RectTransform> wheel = K::MakeRect("Wheel", spinner);
    K::StretchOver(wheel);
    for (int i = 0; i < SpinnerDots; ++i) {
        // Sine goes to x and cosine to y, so dot 0 stands at the top and the rest follow
        // clockwise, 36 degrees apart.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / SpinnerDots;
        // Fades from 1 on the first dot to 0.235 on the tenth, which makes the turning visible.
        const float alpha = 1.0f - 0.85f * static_cast<float>(i) / SpinnerDots;
        Ref<Engine::Image> dot = K::MakePanel("Dot" + std::to_string(i), wheel, K::Centre,
                                              {SpinnerRadius * std::sin(angle), SpinnerRadius * std::cos(angle)},
                                              {SpinnerDot, SpinnerDot}, SpinnerDot * 0.5f,
                                              Color(K::GoldText.r, K::GoldText.g, K::GoldText.b, alpha));
        dot->GetRectTransform()->SetPivot(K::Centre);
    }
    const Ref<Engine::Transform> turning = wheel;
    // A full turn ends facing the way it began, so with a linear ease the restart shows no jump or
    // change of pace.
    Engine::Tweens::To<float>([turning] { return turning->LocalRotationZ(); },
                              [turning](const float& degrees) { turning->SetLocalRotationZ(degrees); }, -360.0f, SpinnerTurnSeconds)
        .SetTarget(turning)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetUnscaled();
    // The box is pinned by its lower edge, 70 below the spinner; being 50 high, it starts 20 under
    // it.
    Ref<Engine::Text> label = MakeBody("Caption", spinner, K::BottomCentre, {0.0f, -70.0f}, {500.0f, 50.0f}, caption, 28, K::SoftText);
    label->fontStyle = Engine::FontStyle::Bold;
    return spinner;
}

Ref<Engine::Text> MenuLayoutKit::MakeBody(const std::string& name, const Ref<Engine::Transform>& parent, Vector2 anchor,
                                          Vector2 position, Vector2 size, const std::string& text, int fontSize, Color color)
{
    Ref<Engine::RectTransform> rect = K::MakeRect(name, parent);
    K::Pin(rect, anchor, position, size);
    Ref<Engine::Text> body = rect->GetGameObject()->AddComponent<Engine::Text>();
    body->text = text;
    body->fontSize = fontSize;
    body->color = color;
    body->alignment = Engine::TextAnchor::MiddleCenter;
    body->lineSpacing = 1.15f;
    // Text laid over a button or panel must not take the pointer from it.
    body->raycastTarget = false;
    return body;
}

} // namespace Kelvaro::Scenes
