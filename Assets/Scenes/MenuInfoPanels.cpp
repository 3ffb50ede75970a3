/*
 * Assembles three modals under one root and hands their roots and controls to the menu controller
 * passed in by reference. Each builder asks the kit for a titled face, hangs rows, text and
 * buttons on it at fixed offsets from its edges, then stores the modal root looked up from that
 * face. The builders share nothing but the controller and write separate fields of it, so one can
 * change without touching the others. No click listeners are attached here; the controller just
 * receives the buttons and the slider.
 */
#include "Scenes/MenuInfoPanels.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Slider.h"
#include "Engine/UI/Text.h"
#include "Scenes/LayoutKit.h"
#include "Scenes/MenuLayoutKit.h"
#include "UI/GeneratedSprites.h"
#include "UI/MenuController.h"
#include "UI/MenuSprites.h"

#include <array>
#include <string>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using K = LayoutKit;
using M = MenuLayoutKit;

// Rows are centred on this width: the 800 wide steps leave 60 on either side, the 820 wide
// settings rows leave 50.
constexpr float PanelWidth = 920.0f;
constexpr Vector2 StepSize{800.0f, 150.0f};
constexpr float StepGap = 18.0f;
constexpr Vector2 SettingsRowSize{820.0f, 130.0f};
constexpr float SettingsRowGap = 20.0f;
constexpr Color StepNumberColor{1.0f, 0.62f, 0.12f, 1.0f};

// Plain pointers are enough because the table below fills them with string literals, which live as
// long as the program.
struct HowToStep {
    const char* title;
    const char* text;
};

// The order here is the order on screen and gives the badge numbers. The count also sets the
// modal's height, so a fifth step makes it 168 units taller (150 of row, 18 of gap) with no other
// edit.
constexpr std::array<HowToStep, 4> HowToSteps{{
    {"SPIN", "Press SPIN to deal three pieces onto the reels."},
    {"PLACE", "Drag each piece onto the board, or tap a reel, then a square."},
    {"CLEAR", "Fill a whole row or column to clear it for points and coins."},
    {"MATCH", "Matching reels pay coins, multipliers and jackpot fills."},
}};

void BuildHowToPlay(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    // Four steps give 150 + 4 * 168 + 200 = 1022. The 150 is the title's space and must match the
    // first row's offset below; the 200 has to hold the button's 124 plus its 44 from the bottom
    // edge.
    const float height = 150.0f + HowToSteps.size() * (StepSize.y + StepGap) + 200.0f;
    Ref<Engine::RectTransform> face = M::MakeModal("HowToPlayModal", root, {PanelWidth, height}, "HOW TO PLAY");
    for (std::size_t i = 0; i < HowToSteps.size(); ++i) {
        // The third row (i = 2) lands at -150 - 2 * 168 = -486.
        const float y = -150.0f - static_cast<float>(i) * (StepSize.y + StepGap);
        Ref<Engine::Image> row = K::MakePanel("Step" + std::to_string(i + 1), face, K::TopCentre, {0.0f, y}, StepSize, 34.0f,
                                              M::RowFace);
        // A corner radius of half the 96 side turns the square into a disc.
        Ref<Engine::Image> badge = K::MakePanel("Number", row->GetTransform(), K::MiddleLeft, {22.0f, 0.0f}, {96.0f, 96.0f},
                                                48.0f, StepNumberColor);
        K::MakeLabel("Text", badge->GetTransform(), std::to_string(i + 1), 52, M::OrangeInk);
        Ref<Engine::Text> title = K::MakeLabel("Title", row->GetTransform(), HowToSteps[i].title, 34, K::GoldText,
                                               Engine::TextAnchor::UpperLeft);
        // The badge takes 22 + 96 = 118 units from the left, so 140 keeps the title 22 clear of
        // it.
        title->GetRectTransform()->SetOffsetMin({140.0f, 0.0f});
        title->GetRectTransform()->SetOffsetMax({-20.0f, -18.0f});
        // Shares the title's left edge at 140 and, being 630 wide, ends at 770, 30 short of the
        // row's right edge.
        Ref<Engine::Text> text = M::MakeBody("Text", row->GetTransform(), K::BottomLeft, {140.0f, 14.0f},
                                             {StepSize.x - 170.0f, 84.0f}, HowToSteps[i].text, 28, Color::White());
        // Has to follow MakeBody, since it replaces the alignment the text came with.
        text->alignment = Engine::TextAnchor::MiddleLeft;
    }
    menu.howToPlayClose = M::MakeButton("GotItButton", face, K::BottomCentre, {0.0f, 44.0f}, {460.0f, 124.0f}, M::GreenFace,
                                        "GOT IT", M::GreenInk, 52)
                              .button;
    menu.howToPlayModal = M::ModalRoot(face);
}

void BuildTokensInfo(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    // This height is typed, not derived: the token reaches down to 340, the text from 380 to 710,
    // and the button starts 168 above the bottom, at 812. Longer text has about 100 units before
    // it meets the button.
    Ref<Engine::RectTransform> face = M::MakeModal("TokensModal", root, {PanelWidth, 980.0f}, "LOYALTY TOKENS");
    Ref<Engine::Image> coin = K::MakePanel("Token", face, K::TopCentre, {0.0f, -160.0f}, {180.0f, 180.0f}, 90.0f,
                                           {0.74f, 0.44f, 1.0f, 1.0f});
    K::MakeLabel("Symbol", coin->GetTransform(), "T", 110, K::InkColor);
    M::MakeBody("Text", face, K::TopCentre, {0.0f, -380.0f}, {780.0f, 330.0f},
                "Earn tokens every day you play: daily logins, time in play, missions, level-ups and rewarded videos."
                "\n\nYour token balance is kept safe on the game server. Collect enough and redeem them for gift cards.",
                32, Color::White());
    menu.tokensClose = M::MakeButton("OkButton", face, K::BottomCentre, {0.0f, 44.0f}, {460.0f, 124.0f}, M::GreenFace, "OK",
                                     M::GreenInk, 52)
                           .button;
    menu.tokensModal = M::ModalRoot(face);
}

// A dark row of the settings panel with its caption on the left.
Ref<Engine::Image> MakeSettingsRow(const std::string& name, const Ref<Engine::RectTransform>& face, float y,
                                   const std::string& caption)
{
    Ref<Engine::Image> row = K::MakePanel(name, face, K::TopCentre, {0.0f, y}, SettingsRowSize, 34.0f, M::RowFace);
    Ref<Engine::Text> label = K::MakeLabel("Caption", row->GetTransform(), caption, 36, Color::White(),
                                           Engine::TextAnchor::MiddleLeft);
    label->GetRectTransform()->SetOffsetMin({36.0f, 0.0f});
    return row;
}

void BuildSoundRow(const Ref<Engine::RectTransform>& face, UI::MenuController& menu)
{
    Ref<Engine::Image> row = MakeSettingsRow("SoundRow", face, -150.0f, "SOUND");
    // The switch starts drawn as on and must agree with the "ON" label below. Both sprites go to
    // the controller as well, so that it can swap them later.
    Ref<Engine::Image> toggle = K::MakeImage("SoundToggle", row->GetTransform(), UI::MenuSprites::ToggleSwitch(true),
                                             Color::White(), true);
    K::Pin(toggle->GetRectTransform(), K::MiddleRight, {-36.0f, 0.0f}, {UI::MenuSprites::ToggleWidth, UI::MenuSprites::ToggleHeight});
    menu.soundToggleButton = toggle->GetGameObject()->AddComponent<Engine::Button>();
    menu.soundToggleButton->targetGraphic = toggle;
    menu.spriteSoundOn = UI::MenuSprites::ToggleSwitch(true);
    menu.spriteSoundOff = UI::MenuSprites::ToggleSwitch(false);
    Ref<Engine::RectTransform> state = K::MakeRect("State", row->GetTransform());
    // Measured leftwards from the row's right edge: the 36 margin, the switch, then a 20 gap. A
    // wider switch therefore pushes the label along instead of covering it.
    K::Pin(state, K::MiddleRight, {-36.0f - UI::MenuSprites::ToggleWidth - 20.0f, 0.0f}, {110.0f, 60.0f});
    menu.soundToggleLabel = K::MakeLabel("Text", state, "ON", 32, K::GoldText, Engine::TextAnchor::MiddleRight);
}

void BuildVolumeRow(const Ref<Engine::RectTransform>& face, UI::MenuController& menu)
{
    // One row and one gap below the sound row, at -300. A third row would start at -450 and end at
    // -580, past the 520 high face, so the face would have to grow with it.
    Ref<Engine::Image> row = MakeSettingsRow("VolumeRow", face, -150.0f - SettingsRowSize.y - SettingsRowGap, "VOLUME");
    const Vector2 trackSize{440.0f, 26.0f};
    Ref<Engine::Image> track = K::MakePanel("VolumeSlider", row->GetTransform(), K::MiddleRight, {-60.0f, 0.0f}, trackSize,
                                            trackSize.y * 0.5f, {0.04f, 0.02f, 0.10f, 1.0f}, true);
    Ref<Engine::Image> fill = K::MakeImage("Fill", track->GetTransform(),
                                           UI::GeneratedSprites::RoundedPanel(trackSize, trackSize.y * 0.5f), M::OrangeFace);
    // The bounds are shares of the track, so the fill starts over the left 70 percent at full
    // height.
    K::Band(fill->GetRectTransform(), {0.0f, 0.0f}, {0.7f, 1.0f});
    // Parented to the fill and anchored to its right end, so the knob travels along when the fill
    // changes width.
    Ref<Engine::Image> knob = K::MakePanel("Knob", fill->GetTransform(), K::MiddleRight, {24.0f, 0.0f}, {48.0f, 48.0f}, 24.0f,
                                           Color::White());
    knob->GetRectTransform()->SetPivot(K::Centre);
    // The slider sits on the track's own object, while the knob is the graphic it tints as its
    // target.
    menu.volumeSlider = track->GetGameObject()->AddComponent<Engine::Slider>();
    menu.volumeSlider->fillRect = fill->GetRectTransform();
    menu.volumeSlider->targetGraphic = knob;
}

void BuildSettings(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    Ref<Engine::RectTransform> face = M::MakeModal("SettingsModal", root, {PanelWidth, 520.0f}, "SETTINGS");
    BuildSoundRow(face, menu);
    BuildVolumeRow(face, menu);
    menu.settingsClose = M::MakeCloseButton(face);
    menu.settingsModal = M::ModalRoot(face);
}

} // namespace

void MenuInfoPanels::Build(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    BuildHowToPlay(root, menu);
    BuildTokensInfo(root, menu);
    BuildSettings(root, menu);
}

} // namespace Kelvaro::Scenes
