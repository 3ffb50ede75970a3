/*
 * Lays out the account deletion modal as three views that share the same area below the title, of
 * which only the confirm view starts active. Build makes the face, fills each view, then adds the
 * status line to the face itself, so that switching views leaves it in place. The refs handed back
 * in Built are what the rest of the menu uses to switch views, set the status and react to the
 * buttons.
 */
#include "Scenes/Menu/MenuAccountLayout.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/Kits/LayoutKit.h"
#include "Scenes/Kits/MenuLayoutKit.h"

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using K = LayoutKit;
using M = MenuLayoutKit;

constexpr Vector2 PanelSize{M::ModalWidth, 1000.0f};
constexpr float ViewTop = -150.0f;
constexpr float TextBottom = 320.0f;
constexpr float FarewellBottom = 440.0f;
constexpr float BadgeSize = 150.0f;
constexpr Vector2 ButtonSize{380.0f, 124.0f};
constexpr float ButtonsY = 44.0f;
constexpr float StatusY = 200.0f;
constexpr Vector2 StatusSize{820.0f, 100.0f};
// From the view's centre: the spinner stands in the buttons' place.
constexpr float RestartSpinnerY = ButtonsY + ButtonSize.y * 0.5f - (PanelSize.y + ViewTop) * 0.5f;

constexpr Color WarningFace{0.90f, 0.26f, 0.30f, 1.0f};
constexpr Color StatusColor{1.0f, 0.84f, 0.30f, 1.0f};

// A view of the modal: the face below its title. The status line stands over every view.
Ref<Engine::RectTransform> MakeView(const std::string& name, const Ref<Engine::RectTransform>& face)
{
    Ref<Engine::RectTransform> view = K::MakeRect(name, face);
    K::StretchOver(view);
    // This must follow StretchOver, which writes the same offset. Only the top edge moves, so the
    // view is 850 high in a face of 1000, and heights measured from the bottom mean the same in a
    // view as on the face.
    view->SetOffsetMax({0.0f, ViewTop});
    return view;
}

void MakeBadge(const Ref<Engine::RectTransform>& view, const std::string& symbol, Color color, float y)
{
    Ref<Engine::Image> badge = K::MakePanel("Badge", view, K::TopCentre, {0.0f, y}, {BadgeSize, BadgeSize}, BadgeSize * 0.5f, color);
    Ref<Engine::Text> mark = K::MakeLabel("Mark", badge->GetTransform(), symbol, 96, Color::White());
    K::AddOutline(mark, K::InkColor, 3.0f);
}

// Returns the view's object and also fills in the two buttons of the given Built.
Ref<Engine::GameObject> BuildConfirmView(const Ref<Engine::RectTransform>& face, MenuAccountLayout::Built& built)
{
    Ref<Engine::RectTransform> view = MakeView("ConfirmView", face);
    MakeBadge(view, "!", WarningFace, -20.0f);
    Ref<Engine::Text> question = K::MakeLabel("Question", view, "Delete your account?", 46, Color::White(),
                                              Engine::TextAnchor::UpperCenter);
    // Lowers the label's top edge to 200 below the view's top. The badge covers 20 to 170, so the
    // question starts 30 under it.
    question->GetRectTransform()->SetOffsetMax({0.0f, -(BadgeSize + 50.0f)});
    // The box covers 320 to 510 above the bottom, which keeps it 20 clear of the status line at
    // 200 to 300.
    M::MakeBody("Warning", view, K::BottomCentre, {0.0f, TextBottom}, {780.0f, 190.0f},
                "Your tokens, coins, gems, themes and progress are removed from this device and from the game server. "
                "A deleted account cannot be recovered.",
                32, K::SoftText);
    // The buttons belong to the question: they go when it goes.
    built.cancelButton = M::MakeButton("CancelButton", view, K::BottomCentre, {-ButtonSize.x * 0.5f - 16.0f, ButtonsY}, ButtonSize,
                                       M::VioletFace, "CANCEL", Color::White(), 46)
                             .button;
    // Centred 206 to the right, this button spans 16 to 396 and mirrors the cancel button, with 32
    // between them. The whole result is kept because the label still needs its outline.
    const M::LabelledButton confirm = M::MakeButton("DeleteButton", view, K::BottomCentre, {ButtonSize.x * 0.5f + 16.0f, ButtonsY},
                                                    ButtonSize, M::RedFace, "DELETE", Color::White(), 46);
    K::AddOutline(confirm.label, K::InkColor, 2.0f);
    built.confirmButton = confirm.button;
    return view->GetGameObject();
}

Ref<Engine::GameObject> BuildInFlightView(const Ref<Engine::RectTransform>& face)
{
    Ref<Engine::RectTransform> view = MakeView("InFlightView", face);
    M::MakeSpinner("Spinner", view, {0.0f, 60.0f}, "");
    return view->GetGameObject();
}

// The spinner's height is counted from the view's centre, 425 above the bottom, while the buttons'
// middle is 44 + 62 = 106 above it, hence 106 - 425 = -319.
Ref<Engine::GameObject> BuildDoneView(const Ref<Engine::RectTransform>& face)
{
    Ref<Engine::RectTransform> view = MakeView("DoneView", face);
    // The tick and its two lines, in the middle of the room above the status line.
    MakeBadge(view, "✓", K::GreenFace, -110.0f);
    // The text covers 440 to 540 above the bottom and the badge 590 to 740, which leaves 50
    // between them.
    M::MakeBody("Farewell", view, K::BottomCentre, {0.0f, FarewellBottom}, {780.0f, 100.0f},
                "Thanks for playing Kelvaro.\nThe game starts over with a fresh account.", 34, Color::White());
    // Where the buttons stood, a sign that the restart is under way.
    M::MakeSpinner("Restarting", view, {0.0f, RestartSpinnerY}, "");
    return view->GetGameObject();
}

} // namespace

MenuAccountLayout::Built MenuAccountLayout::Build(const Ref<Engine::Transform>& root)
{
    Ref<Engine::RectTransform> face = M::MakeModal("DeleteAccountModal", root, PanelSize, "DELETE ACCOUNT");
    Built built;
    built.confirmView = BuildConfirmView(face, built);
    built.inFlightView = BuildInFlightView(face);
    built.doneView = BuildDoneView(face);
    // The views overlap, so whoever shows one has to hide the others.
    built.inFlightView->SetActive(false);
    built.doneView->SetActive(false);
    // Made after the views, so it is a later child of the face than they are.
    built.statusText = M::MakeBody("Status", face, K::BottomCentre, {0.0f, StatusY}, StatusSize, "", 32, StatusColor);
    built.statusText->fontStyle = Engine::FontStyle::Bold;
    built.modal = K::ModalRoot(face);
    built.modal->SetActive(false);
    return built;
}

} // namespace Kelvaro::Scenes
