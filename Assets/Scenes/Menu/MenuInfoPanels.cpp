/*
 * Builds three menu panels from code under one root and stores in the controller the references it
 * needs to drive them later. The panels share one path: a titled face of a chosen height, contents
 * pinned to that face, and FinishPanel as the last step with the modal and close references. Rows
 * are placed by negative offsets down from the face's top edge, while the bottom buttons are
 * placed up from its lower edge, so a panel's height has to change together with its rows. Buttons
 * are only created and stored here; no click handler is attached.
 */
#include "Scenes/Menu/MenuInfoPanels.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Scenes/Kits/LayoutKit.h"
#include "Scenes/Kits/MenuLayoutKit.h"
#include "UI/GeneratedSprites.h"
#include "UI/Menu/MenuController.h"
#include "UI/Menu/MenuSprites.h"

#include <array>
#include <string>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using K = LayoutKit;
using M = MenuLayoutKit;

// With StepGap, a step takes 150 + 18 = 168 units of height. BuildHowToPlay uses that same sum for
// the panel's height and for the row positions, so a change here moves both.
constexpr Vector2 StepSize{800.0f, 150.0f};
constexpr float StepGap = 18.0f;
constexpr Vector2 SettingsRowSize{820.0f, 130.0f};
constexpr float SettingsRowGap = 20.0f;
constexpr Color StepNumberColor{1.0f, 0.62f, 0.12f, 1.0f};
// The last row ends 690 + 180 = 870 below the top and the delete button reaches 44 + 96 = 140 up
// from the bottom, so 1060 leaves a gap of 50 between them. A taller or an added row needs the
// same amount added here.
constexpr float SettingsHeight = 1060.0f;
constexpr float SoundRowY = -150.0f;
// The row positions form a chain, each starting below the one before it: -150, -300, -450 and
// -690. Resizing a row therefore shifts the later ones, provided the height subtracted is the one
// that row is built with.
constexpr float VolumeRowY = SoundRowY - SettingsRowSize.y - SettingsRowGap;
constexpr float AccountRowY = VolumeRowY - SettingsRowSize.y - SettingsRowGap;
constexpr float AccountRowHeight = 220.0f;
constexpr float InviteRowY = AccountRowY - AccountRowHeight - SettingsRowGap;
constexpr float InviteRowHeight = 180.0f;
constexpr float RowInset = 36.0f;
constexpr Vector2 InviteButtonSize{230.0f, 96.0f};
constexpr Vector2 DeleteButtonSize{480.0f, 96.0f};
constexpr Color DeleteInk{1.0f, 0.50f, 0.52f, 1.0f};

struct HowToStep {
    const char* title;
    const char* text;
};

// The order of the entries gives both the position and the number shown on the badge. The size in
// the type must match the entries: one too many does not compile, and one too few leaves null
// pointers that would be passed on as label text.
constexpr std::array<HowToStep, 4> HowToSteps{{
    {"SPIN", "Press SPIN to deal three pieces onto the reels."},
    {"PLACE", "Drag each piece onto the board, or tap a reel, then a square."},
    {"CLEAR", "Fill a whole row or column to clear it for points and coins."},
    {"MATCH", "Matching reels pay coins, multipliers and jackpot fills."},
}};

void BuildHowToPlay(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    // 150 is kept for the title and 200 for the button, so four steps give 150 + 4 * 168 + 200 =
    // 1022. A fifth step would make the panel 1190 high with no other change.
    const float height = 150.0f + HowToSteps.size() * (StepSize.y + StepGap) + 200.0f;
    Ref<Engine::RectTransform> face = M::MakePanelFace("HowToPlayModal", root, height, "HOW TO PLAY");
    for (std::size_t i = 0; i < HowToSteps.size(); ++i) {
        // The four rows start at -150, -318, -486 and -654. The last ends at -804, and the
        // button's top edge lies at -1022 + 168 = -854, which leaves 50 between them.
        const float y = -150.0f - static_cast<float>(i) * (StepSize.y + StepGap);
        Ref<Engine::Image> row = K::MakePanel("Step" + std::to_string(i + 1), face, K::TopCentre, {0.0f, y}, StepSize, 34.0f,
                                              K::RowFace);
        // A corner radius of half the side turns the square into a disc. It ends 22 + 96 = 118
        // units from the row's left edge, so the title and text both start at 140 to clear it.
        Ref<Engine::Image> badge = K::MakePanel("Number", row->GetTransform(), K::MiddleLeft, {22.0f, 0.0f}, {96.0f, 96.0f},
                                                48.0f, StepNumberColor);
        K::MakeLabel("Text", badge->GetTransform(), std::to_string(i + 1), 52, K::OrangeInk);
        Ref<Engine::Text> title = K::MakeLabel("Title", row->GetTransform(), HowToSteps[i].title, 34, K::GoldText,
                                               Engine::TextAnchor::UpperLeft);
        title->GetRectTransform()->SetOffsetMin({140.0f, 0.0f});
        title->GetRectTransform()->SetOffsetMax({-20.0f, -18.0f});
        // The text box reaches from 14 to 98 above the row's bottom edge, which leaves the upper
        // 52 units to the title. Its width of 630 ends 30 units short of the row's right edge.
        Ref<Engine::Text> text = M::MakeBody("Text", row->GetTransform(), K::BottomLeft, {140.0f, 14.0f},
                                             {StepSize.x - 170.0f, 84.0f}, HowToSteps[i].text, 28, Color::White());
        text->alignment = Engine::TextAnchor::MiddleLeft;
    }
    menu.howToPlayClose = M::MakeButton("GotItButton", face, K::BottomCentre, {0.0f, 44.0f}, {460.0f, 124.0f}, K::GreenFace,
                                        "GOT IT", K::GreenInk, 52)
                              .button;
    // The close reference already holds the GOT IT button at this point, so the assignment above
    // has to stay ahead of this call.
    M::FinishPanel(face, menu.howToPlayModal, menu.howToPlayClose);
}

void BuildTokensInfo(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    Ref<Engine::RectTransform> face = M::MakePanelFace("TokensModal", root, 980.0f, "LOYALTY TOKENS");
    Ref<Engine::Image> coin = K::MakePanel("Token", face, K::TopCentre, {0.0f, -160.0f}, {180.0f, 180.0f}, 90.0f,
                                           K::TokenColor);
    K::MakeLabel("Symbol", coin->GetTransform(), "T", 110, K::InkColor);
    // The box spans 380 to 710 below the top, and the button begins at 980 - 168 = 812. Longer
    // text can be given about 100 more units before the panel itself must grow.
    M::MakeBody("Text", face, K::TopCentre, {0.0f, -380.0f}, {780.0f, 330.0f},
                "Earn tokens every day you play: daily logins, time in play, missions, level-ups and rewarded videos."
                "\n\nYour token balance is kept safe on the game server. Collect enough and redeem them for gift cards.",
                32, Color::White());
    menu.tokensClose = M::MakeButton("OkButton", face, K::BottomCentre, {0.0f, 44.0f}, {460.0f, 124.0f}, K::GreenFace, "OK",
                                     K::GreenInk, 52)
                           .button;
    M::FinishPanel(face, menu.tokensModal, menu.tokensClose);
}

// A dark row of the settings panel with its caption on the left: in the middle of a one-line row, at the
// top of a taller one, over the row's explanation.
Ref<Engine::Image> MakeSettingsRow(const std::string& name, const Ref<Engine::RectTransform>& face, float y,
                                   const std::string& caption, float height = SettingsRowSize.y)
{
    Ref<Engine::Image> row = K::MakePanel(name, face, K::TopCentre, {0.0f, y}, {SettingsRowSize.x, height}, 34.0f, K::RowFace);
    // The default height of 130 counts as one line. The account row at 220 and the invite row at
    // 180 are taller, so their captions move to the top and leave room for a note.
    const bool oneLine = height <= SettingsRowSize.y;
    Ref<Engine::Text> label = K::MakeLabel("Caption", row->GetTransform(), caption, 36, Color::White(),
                                           oneLine ? Engine::TextAnchor::MiddleLeft : Engine::TextAnchor::UpperLeft);
    label->GetRectTransform()->SetOffsetMin({RowInset, 0.0f});
    label->GetRectTransform()->SetOffsetMax({0.0f, oneLine ? 0.0f : -28.0f});
    return row;
}

// The explanation under a tall row's caption, left of the row's button.
Ref<Engine::Text> MakeRowNote(const Ref<Engine::Image>& row, float height, float buttonWidth, const std::string& text)
{
    // The three insets are the margin left of the note, the gap between note and button, and the
    // margin right of the button. For the invite row this gives 820 - 230 - 108 = 482 by 180 - 95
    // = 85. As the note starts 20 above the bottom, its top stays 75 below the row's top edge at
    // any height.
    const Vector2 size{SettingsRowSize.x - buttonWidth - 3.0f * RowInset, height - 95.0f};
    Ref<Engine::Text> note = M::MakeBody("Note", row->GetTransform(), K::BottomLeft, {RowInset, 20.0f}, size, text, 28, K::SoftText);
    note->alignment = Engine::TextAnchor::UpperLeft;
    return note;
}

void BuildSoundRow(const Ref<Engine::RectTransform>& face, UI::MenuController& menu)
{
    Ref<Engine::Image> row = MakeSettingsRow("SoundRow", face, SoundRowY, "SOUND");
    Ref<Engine::Image> toggle = K::MakeImage("SoundToggle", row->GetTransform(), UI::MenuSprites::ToggleSwitch(true),
                                             Color::White(), true);
    K::Pin(toggle->GetRectTransform(), K::MiddleRight, {-36.0f, 0.0f}, {UI::MenuSprites::ToggleWidth, UI::MenuSprites::ToggleHeight});
    menu.settings.soundToggleButton = toggle->GetGameObject()->AddComponent<Engine::Button>();
    menu.settings.soundToggleButton->targetGraphic = toggle;
    // Both faces are stored so that the controller can swap the switch's sprite. The switch and
    // its label start out as on, and the two have to be changed together.
    menu.settings.spriteSoundOn = UI::MenuSprites::ToggleSwitch(true);
    menu.settings.spriteSoundOff = UI::MenuSprites::ToggleSwitch(false);
    Ref<Engine::RectTransform> state = K::MakeRect("State", row->GetTransform());
    // The box ends 20 units left of the switch. Right alignment keeps the word against that edge
    // whatever its length.
    K::Pin(state, K::MiddleRight, {-36.0f - UI::MenuSprites::ToggleWidth - 20.0f, 0.0f}, {110.0f, 60.0f});
    menu.settings.soundToggleLabel = K::MakeLabel("Text", state, "ON", 32, K::GoldText, Engine::TextAnchor::MiddleRight);
}

void BuildVolumeRow(const Ref<Engine::RectTransform>& face, UI::MenuController& menu)
{
    Ref<Engine::Image> row = MakeSettingsRow("VolumeRow", face, VolumeRowY, "VOLUME");
    const Vector2 trackSize{440.0f, 26.0f};
    Ref<Engine::Image> track = K::MakePanel("VolumeSlider", row->GetTransform(), K::MiddleRight, {-60.0f, 0.0f}, trackSize,
                                            trackSize.y * 0.5f, {0.04f, 0.02f, 0.10f, 1.0f}, true);
    Ref<Engine::Image> fill = K::MakeImage("Fill", track->GetTransform(),
                                           UI::GeneratedSprites::RoundedPanel(trackSize, trackSize.y * 0.5f), K::OrangeFace);
    // The fill starts at 70 per cent of the track through its anchors. The slider below receives
    // this rect as its fillRect and sizes it from its value.
    K::Band(fill->GetRectTransform(), {0.0f, 0.0f}, {0.7f, 1.0f});
    // The knob is a child of the fill, pinned to its right end, so it travels along as the fill
    // grows or shrinks. The slider is given no separate handle here, and the knob serves as its
    // target graphic.
    Ref<Engine::Image> knob = K::MakePanel("Knob", fill->GetTransform(), K::MiddleRight, {24.0f, 0.0f}, {48.0f, 48.0f}, 24.0f,
                                           Color::White());
    knob->GetRectTransform()->SetPivot(K::Centre);
    menu.settings.volumeSlider = track->GetGameObject()->AddComponent<Engine::Slider>();
    menu.settings.volumeSlider->fillRect = fill->GetRectTransform();
    menu.settings.volumeSlider->targetGraphic = knob;
}

// The platform sign-in: the status line the controller writes, and the button whose face shows the state.
void BuildAccountRow(const Ref<Engine::RectTransform>& face, UI::MenuController& menu)
{
    Ref<Engine::Image> row = MakeSettingsRow("AccountRow", face, AccountRowY, "PLAYER ACCOUNT", AccountRowHeight);
    // The note is created empty and its reference kept, because its text depends on the sign-in
    // state. The invite row's note is fixed, so its reference is dropped.
    menu.account.platformSignInStatus = MakeRowNote(row, AccountRowHeight, UI::MenuSprites::SignInWidth, "");
    // Both sprites must be set before the image is made, since the image takes its first face, the
    // signed-out one, from this field.
    menu.account.spritePlatformSignIn = UI::MenuSprites::SignInButton(false);
    menu.account.spritePlatformSignedIn = UI::MenuSprites::SignInButton(true);
    Ref<Engine::Image> image = K::MakeImage("SignInButton", row->GetTransform(), menu.account.spritePlatformSignIn, Color::White(), true);
    K::Pin(image->GetRectTransform(), K::MiddleRight, {-RowInset, 0.0f}, {UI::MenuSprites::SignInWidth, UI::MenuSprites::SignInHeight});
    menu.account.platformSignInBtn = image->GetGameObject()->AddComponent<Engine::Button>();
    menu.account.platformSignInBtn->targetGraphic = image;
    // Signed in, the button rests: its face says so, a dimmed tint would read as broken.
    menu.account.platformSignInBtn->colors.disabledColor = Color(0.9f, 0.9f, 0.9f, 1.0f);
}

void BuildInviteRow(const Ref<Engine::RectTransform>& face, UI::MenuController& menu)
{
    Ref<Engine::Image> row = MakeSettingsRow("InviteRow", face, InviteRowY, "INVITE A FRIEND", InviteRowHeight);
    MakeRowNote(row, InviteRowHeight, InviteButtonSize.x, "Share your link: you both get bonus tokens.");
    const M::LabelledButton invite = M::MakeButton("ReferFriendButton", row->GetTransform(), K::MiddleRight, {-RowInset, 0.0f},
                                                   InviteButtonSize, K::GreenFace, "INVITE", K::GreenInk, 40);
    // Punched from its centre.
    Ref<Engine::RectTransform> rect = invite.button->GetGameObject()->GetComponent<Engine::RectTransform>();
    rect->SetPivot(K::Centre);
    // The offset now refers to the button's centre instead of its right edge. Moving it half a
    // width further left, to -36 - 115 = -151, keeps the button where it was placed.
    rect->SetAnchoredPosition({-RowInset - InviteButtonSize.x * 0.5f, 0.0f});
    menu.account.referFriendButton = invite.button;
}

// Outlined only: the one step that cannot be undone does not call for a tap.
void BuildDeleteAccountButton(const Ref<Engine::RectTransform>& face, UI::MenuController& menu)
{
    // Half the height as radius gives the outline fully rounded ends. The label uses the same ink
    // as the ring, so the two read as one shape.
    const float radius = DeleteButtonSize.y * 0.5f;
    Ref<Engine::Image> ring = K::MakeImage("DeleteAccountButton", face, UI::GeneratedSprites::RoundedRing(DeleteButtonSize, radius, 3.0f),
                                           DeleteInk, true);
    K::Pin(ring->GetRectTransform(), K::BottomCentre, {0.0f, 44.0f}, DeleteButtonSize);
    K::MakeLabel("Label", ring->GetTransform(), "DELETE ACCOUNT", 32, DeleteInk);
    menu.account.deleteAccountBtn = ring->GetGameObject()->AddComponent<Engine::Button>();
    menu.account.deleteAccountBtn->targetGraphic = ring;
}

// The rows take their places from the constants and not from the order of these calls. The face
// must exist first, and FinishPanel comes after the contents.
void BuildSettings(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    Ref<Engine::RectTransform> face = M::MakePanelFace("SettingsModal", root, SettingsHeight, "SETTINGS");
    BuildSoundRow(face, menu);
    BuildVolumeRow(face, menu);
    BuildAccountRow(face, menu);
    BuildInviteRow(face, menu);
    BuildDeleteAccountButton(face, menu);
    M::FinishPanel(face, menu.settings.settingsModal, menu.settings.settingsClose);
}

} // namespace

// The three panels do not read each other's fields, so none depends on another having been built.
void MenuInfoPanels::Build(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    BuildHowToPlay(root, menu);
    BuildTokensInfo(root, menu);
    BuildSettings(root, menu);
}

} // namespace Kelvaro::Scenes
