/*
 * Builds the redeem modal as a stack of views that share one face: age, phone, code and e-mail
 * steps, then confirmation, waiting, success and failure. Build creates the
 * VerificationFlowController first, and the two view builders store each view with its field,
 * button or detail text in it. The status line and close button belong to the face rather than to
 * a view, so they are shared by the steps. No view is switched off here, and the caller receives
 * the controller to link it to the rest of the menu.
 */
#include "Scenes/Menu/MenuVerificationLayout.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/Kits/LayoutKit.h"
#include "Scenes/Kits/MenuLayoutKit.h"
#include "UI/Account/PhoneInputFormatter.h"
#include "UI/Account/VerificationFlowController.h"

#include <string>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using K = LayoutKit;
using M = MenuLayoutKit;
using UI::VerificationFlowController;

constexpr Vector2 PanelSize{940.0f, 1240.0f};
// These insets keep the views clear of the title above and the status line below. The status line
// starts at 50 and is 120 high, so it ends at 170, 20 short of the views' lower edge at 190.
constexpr float ViewsTop = 150.0f;
constexpr float ViewsBottom = 190.0f;
constexpr float ContentWidth = 800.0f;
constexpr float IconSize = 150.0f;
constexpr Vector2 FieldSize{640.0f, 108.0f};
constexpr Vector2 ActionSize{640.0f, 136.0f};
// The phone placeholder, brackets, space and dash included, takes 14 characters, so the limit
// leaves 10 to spare. The code limit likewise exceeds the 6 digits the captions ask for.
constexpr int PhoneCharacters = 24;
constexpr int CodeCharacters = 8;
constexpr int EmailCharacters = 254;

constexpr Color IconInk{0.05f, 0.03f, 0.12f, 1.0f};
constexpr Color VioletIcon{0.62f, 0.50f, 1.0f, 1.0f};
constexpr Color FieldRim{0.55f, 0.42f, 1.0f, 0.6f};
constexpr Color Placeholder{0.80f, 0.76f, 0.96f, 0.45f};

// The views are described by positional braces, so the order of these fields matters: swapping two
// of the strings would still compile and would put the texts in the wrong places.
struct ViewSpec {
    const char* name;
    const char* icon;
    Color iconColor;
    const char* heading;
    const char* body;
};

// One step's view over the middle of the face: a round badge, a heading and the body text; returns the
// view and sets `body` to its body text.
Ref<Engine::GameObject> MakeView(const Ref<Engine::RectTransform>& face, const ViewSpec& spec, Ref<Engine::Text>* body = nullptr)
{
    Ref<Engine::RectTransform> view = K::MakeRect(spec.name, face);
    K::StretchOver(view);
    // The view is stretched over the face first, so these offsets act as insets from its edges;
    // the upper one is negative because it points down.
    view->SetOffsetMax({0.0f, -ViewsTop});
    view->SetOffsetMin({0.0f, ViewsBottom});
    // A radius of half the side turns the square panel into a circle.
    Ref<Engine::Image> badge = K::MakePanel("Badge", view, K::TopCentre, {0.0f, 0.0f}, {IconSize, IconSize}, IconSize * 0.5f, spec.iconColor);
    K::MakeLabel("Icon", badge->GetTransform(), spec.icon, 64, IconInk);
    Ref<Engine::RectTransform> heading = K::MakeRect("Heading", view);
    K::Pin(heading, K::TopCentre, {0.0f, -IconSize - 24.0f}, {ContentWidth, 64.0f});
    K::AddOutline(K::MakeLabel("Text", heading, spec.heading, 46, K::GoldText), K::InkColor, 3.0f);
    // The vertical offsets all build on IconSize: the heading covers -174 to -238 and the body
    // -254 to -424. AddField places its entry at -450, so a taller body would run into the field.
    Ref<Engine::Text> text = M::MakeBody("Body", view, K::TopCentre, {0.0f, -IconSize - 104.0f}, {ContentWidth, 170.0f}, spec.body, 32,
                                         K::SoftText);
    // Steps with fixed wording leave the pointer null; the success and failure views pass one
    // because their text is filled in later.
    if (body) {
        *body = text;
    }
    return view->GetGameObject();
}

// Actions share one size and sit at the bottom of their view, so the main button stays in the same
// place from step to step. Only the button is returned, since the captions are fixed here.
Ref<Engine::Button> MakeAction(const Ref<Engine::GameObject>& view, const std::string& label, Color face, Color ink)
{
    return M::MakeButton("Action", view->GetTransform(), K::BottomCentre, {0.0f, 0.0f}, ActionSize, face, label, ink, 46).button;
}

// A text entry of the view: a dark rounded plate that takes the focus, its text and its placeholder.
Ref<Engine::InputField> MakeField(const Ref<Engine::InputField>& field, const std::string& placeholder, Engine::ContentType type,
                                  int characterLimit)
{
    // The field's object must already carry an Image, which becomes both the parent of the texts
    // and the target graphic. AddField meets this by adding the entry component to a panel.
    Ref<Engine::Image> rim = field->GetGameObject()->GetComponent<Engine::Image>();
    const Ref<Engine::Transform> plate = rim->GetTransform();
    // The dark face is 6 smaller than the rim each way, 634 by 102, and its radius is 51 against
    // the rim's 54, so a rim 3 wide follows the rounded ends evenly.
    K::MakePanel("Face", plate, K::Centre, {0.0f, 0.0f}, {FieldSize.x - 6.0f, FieldSize.y - 6.0f}, FieldSize.y * 0.5f - 3.0f, K::WellFace)
        ->GetRectTransform()
        ->SetPivot(K::Centre);
    Ref<Engine::Text> hint = K::MakeLabel("Placeholder", plate, placeholder, 40, Placeholder);
    hint->fontStyle = Engine::FontStyle::Normal;
    Ref<Engine::Text> text = K::MakeLabel("Text", plate, "", 42, Color::White());
    // Typed characters are shown literally, so an entry containing angle brackets is not read as
    // styling tags.
    text->supportRichText = false;
    field->targetGraphic = rim;
    field->textComponent = text;
    field->placeholder = hint;
    field->contentType = type;
    field->characterLimit = characterLimit;
    return field;
}

// Entry may be InputField itself or another component, but adding it must leave an InputField on
// the same object, because that is what is looked up next. This lets the phone step use its
// formatter and still share the setup of the plain fields.
template <class Entry>
Ref<Engine::InputField> AddField(const Ref<Engine::GameObject>& view, const std::string& placeholder, Engine::ContentType type,
                                 int characterLimit)
{
    Ref<Engine::Image> rim = K::MakePanel("Field", view->GetTransform(), K::TopCentre, {0.0f, -IconSize - 300.0f}, FieldSize,
                                          FieldSize.y * 0.5f, FieldRim, true);
    rim->GetGameObject()->AddComponent<Entry>();
    return MakeField(rim->GetGameObject()->GetComponent<Engine::InputField>(), placeholder, type, characterLimit);
}

// Each step assigns its view before its field and button, as both are parented to the stored view
// object.
void BuildGateViews(const Ref<Engine::RectTransform>& face, VerificationFlowController& flow)
{
    flow.ageView = MakeView(face, {"AgeView", "18+", K::GoldText, "ADULTS ONLY",
                                   "Gift cards can be redeemed by players aged 18 or older. Please confirm your age to continue."});
    flow.ageAttestButton = MakeAction(flow.ageView, "I'M 18 OR OLDER", K::GreenFace, K::GreenInk);

    flow.phoneView = MakeView(face, {"PhoneView", "☎", VioletIcon, "VERIFY YOUR PHONE", "We'll text a 6-digit code to your US mobile number."});
    flow.phoneField = AddField<UI::PhoneInputFormatter>(flow.phoneView, "(555) 555-5555", Engine::ContentType::Standard, PhoneCharacters);
    flow.phoneSubmitButton = MakeAction(flow.phoneView, "SEND CODE", K::GreenFace, K::GreenInk);

    flow.otpView = MakeView(face, {"OtpView", "✉", VioletIcon, "ENTER YOUR CODE", "Type the 6-digit code from our text message."});
    flow.otpField = AddField<Engine::InputField>(flow.otpView, "123456", Engine::ContentType::Pin, CodeCharacters);
    flow.otpSubmitButton = MakeAction(flow.otpView, "VERIFY", K::GreenFace, K::GreenInk);

    flow.emailView = MakeView(face, {"EmailView", "@", VioletIcon, "WHERE TO SEND IT", "Your gift card will be e-mailed to this address."});
    flow.emailField = AddField<Engine::InputField>(flow.emailView, "name@example.com", Engine::ContentType::EmailAddress, EmailCharacters);
    flow.emailSubmitButton = MakeAction(flow.emailView, "SAVE EMAIL", K::GreenFace, K::GreenInk);
}

void BuildOutcomeViews(const Ref<Engine::RectTransform>& face, VerificationFlowController& flow)
{
    flow.confirmView = MakeView(face, {"ConfirmView", "🎁", K::GoldText, "READY TO REDEEM",
                                       "Your tokens will be exchanged for the gift card you picked. This can't be undone."});
    flow.confirmRedeemButton = MakeAction(flow.confirmView, "REDEEM NOW", K::OrangeFace, K::OrangeInk);

    // The waiting view skips MakeView: it has no badge, heading or action, and it covers the whole
    // face without insets, so the spinner is placed relative to the full panel.
    Ref<Engine::RectTransform> waiting = K::MakeRect("InFlightView", face);
    K::StretchOver(waiting);
    M::MakeSpinner("Spinner", waiting, {0.0f, 40.0f}, "PLEASE WAIT…");
    flow.inFlightView = waiting->GetGameObject();

    flow.successView = MakeView(face, {"SuccessView", "✔", K::GreenFace, "REWARD ON ITS WAY!", ""}, &flow.successDetailText);
    flow.successCloseButton = MakeAction(flow.successView, "DONE", K::GreenFace, K::GreenInk);

    flow.failureView = MakeView(face, {"FailureView", "!", M::RedFace, "SOMETHING WENT WRONG", ""}, &flow.failureDetailText);
    // Overrides the soft text colour that MakeView gives every body, so the failure detail stands
    // out more.
    flow.failureDetailText->color = Color::White();
    flow.failureRetryButton = MakeAction(flow.failureView, "TRY AGAIN", K::OrangeFace, K::OrangeInk);
}

} // namespace

// The controller lives on its own object, not under the modal, and reaches the panel through
// modalRoot. It is created before the views because the builders write into it by reference.
Ref<VerificationFlowController> MenuVerificationLayout::Build(const Ref<Engine::Transform>& root)
{
    Ref<VerificationFlowController> flow = Engine::GameObject::Create("VerificationFlow")->AddComponent<VerificationFlowController>();
    Ref<Engine::RectTransform> face = M::MakeModal("RedeemModal", root, PanelSize, "REDEEM REWARD");
    BuildGateViews(face, *flow);
    BuildOutcomeViews(face, *flow);
    flow->statusText = M::MakeBody("Status", face, K::BottomCentre, {0.0f, 50.0f}, {ContentWidth, 120.0f}, "", 30, Color::White());
    flow->closeButton = M::MakeCloseButton(face);
    flow->modalRoot = K::ModalRoot(face);
    return flow;
}

} // namespace Kelvaro::Scenes
