/*
 * Builds the payout banner, the level-up modal and the game-over modal in code and hands each one
 * to the game manager. Every builder follows the same path: it makes the rects under the root,
 * adds the controller component, fills that controller's fields with the texts and buttons just
 * created, and stores it in gameManager->views. Label, MakeButton and CentreChildren supply the
 * shared pieces. Build runs the builders in stacking order, with the fly layer moved between the
 * banner and the modals, so the order of its calls decides what covers what.
 */
#include "Scenes/Play/PlayModalLayout.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/HorizontalLayoutGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Gameplay/GameManager.h"
#include "Scenes/Kits/LayoutKit.h"
#include "UI/Hud/GameOverModal.h"
#include "UI/Hud/LevelUpModal.h"
#include "UI/Hud/PayoutBannerController.h"

#include <array>
#include <string>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using K = LayoutKit;

constexpr Vector2 BannerSize{900.0f, 390.0f};
// The previews are drawn small (48-unit slots); the row is shown enlarged so they read on a phone.
constexpr float PreviewScale = 3.2f;
constexpr float BannerY = -640.0f;
// Label takes its width from here too, 880 - 60 = 820 units, so a change also alters the text
// lines of the banner and of the game-over panel.
constexpr Vector2 PanelSize{880.0f, 940.0f};
// Taller, so the watch-ad button keeps clear of the best score the modal moves to y = -310.
constexpr Vector2 GameOverPanelSize{880.0f, 1000.0f};
constexpr Vector2 ButtonSize{520.0f, 130.0f};

constexpr Vector2 ChipSize{560.0f, 74.0f};
// Distance from the centre of one chip to the next: 74 units of chip and a gap of 12.
constexpr float ChipPitch = 86.0f;
constexpr Color ReviveColor{0.30f, 0.25f, 0.55f, 1.0f};
constexpr Color EmptyStarColor{0.30f, 0.25f, 0.50f, 1.0f};
constexpr Color StarRimColor{1.0f, 0.60f, 0.05f, 1.0f};

Ref<Engine::Text> Label(const std::string& name, const Ref<Engine::Transform>& parent, float y, float height,
                        const std::string& text, int fontSize, Color color)
{
    // The outer rect carries the name, place and size, while the text sits in a child called
    // "Text". The returned reference is the child's component, not the named rect.
    Ref<Engine::RectTransform> rect = K::MakeRect(name, parent);
    K::Pin(rect, K::Centre, {0.0f, y}, {PanelSize.x - 60.0f, height});
    rect->SetPivot(K::Centre);
    Ref<Engine::Text> label = K::MakeLabel("Text", rect, text, fontSize, color);
    K::AddOutline(label, K::InkColor, 3.0f);
    return label;
}

// The gold-rimmed panel of a modal under a full-screen backing that takes every tap while shown.
Ref<Engine::RectTransform> MakeModal(const std::string& name, const Ref<Engine::Transform>& root, Vector2 size,
                                     Ref<Engine::CanvasGroup>& group)
{
    // The group goes on the modal's root rather than on the face, so it governs the backing and
    // the panel together. The callers also add their controller to that root, reaching it through
    // the group returned here.
    Ref<Engine::RectTransform> face = K::MakeModal(name, root, size);
    group = K::ModalRoot(face)->AddComponent<Engine::CanvasGroup>();
    return face;
}

Ref<Engine::Button> MakeButton(const std::string& name, const Ref<Engine::Transform>& parent, float y, Vector2 size,
                               Color color, const std::string& text, Color ink, Ref<Engine::Text>& label)
{
    // Half the height as corner radius gives fully round ends: a button 130 units high gets 65.
    Ref<Engine::Image> face = K::MakePanel(name, parent, K::Centre, {0.0f, y}, size, size.y * 0.5f, color, true);
    face->GetRectTransform()->SetPivot(K::Centre);
    Ref<Engine::Button> button = face->GetGameObject()->AddComponent<Engine::Button>();
    button->targetGraphic = face;
    label = K::MakeLabel("Label", face->GetTransform(), text, 52, ink);
    return button;
}

// The children of a row or column keep their own sizes and close up around its middle.
void CentreChildren(Engine::HorizontalOrVerticalLayoutGroup& group, float spacing)
{
    group.spacing = spacing;
    group.childAlignment = Engine::TextAnchor::MiddleCenter;
    // With control on, the group would set the children's sizes itself; with force-expand on, it
    // would spread spare room between them. Both stay off so that only the spacing separates them.
    group.childControlWidth = false;
    group.childControlHeight = false;
    group.childForceExpandWidth = false;
    group.childForceExpandHeight = false;
}

void BuildBanner(const Ref<Engine::Transform>& root, const Ref<Gameplay::GameManager>& gameManager)
{
    Ref<Engine::RectTransform> bannerRect = K::MakeRect("PayoutBanner", root);
    K::Pin(bannerRect, K::TopCentre, {0.0f, BannerY}, BannerSize);
    Ref<UI::PayoutBannerController> banner = bannerRect->GetGameObject()->AddComponent<UI::PayoutBannerController>();
    banner->group = bannerRect->GetGameObject()->AddComponent<Engine::CanvasGroup>();
    // The banner lies above the board, so it must let taps through to the controls beneath it.
    banner->group->blocksRaycasts = false;
    K::MakePanel("Rim", bannerRect, K::Centre, {0.0f, 0.0f}, BannerSize, 60.0f, K::ModalRim)->GetRectTransform()->SetPivot(K::Centre);
    // 12 units smaller each way than the rim, which leaves a 6-unit border. The radius drops by
    // the same 6, from 60 to 54, so the border keeps its width around the corners.
    banner->background = K::MakePanel("Background", bannerRect, K::Centre, {0.0f, 0.0f},
                                      {BannerSize.x - 12.0f, BannerSize.y - 12.0f}, 54.0f, UI::PayoutBannerController::ColorPair);
    banner->background->GetRectTransform()->SetPivot(K::Centre);
    banner->nameText = Label("Name", bannerRect, 140.0f, 70.0f, "", 46, Color::White());
    banner->coinText = Label("Coins", bannerRect, 66.0f, 90.0f, "", 76, K::GoldText);
    Ref<Engine::RectTransform> shapes = K::MakeRect("Shapes", bannerRect);
    // The width is divided by the scale applied below: (900 - 80) / 3.2 = 256.25 units, which
    // shows as 820 on the banner. The row's spacing is scaled as well, so 12 shows as 38.4.
    K::Pin(shapes, K::Centre, {0.0f, -90.0f}, {(BannerSize.x - 80.0f) / PreviewScale, UI::PayoutBannerController::SlotSize});
    shapes->SetPivot(K::Centre);
    shapes->SetLocalScale({PreviewScale, PreviewScale, 1.0f});
    CentreChildren(*shapes->GetGameObject()->AddComponent<Engine::HorizontalLayoutGroup>(), 12.0f);
    banner->shapesContainer = shapes;
    gameManager->views.payoutBanner = banner;
}

void BuildLevelUpModal(const Ref<Engine::Transform>& root, const Ref<Gameplay::GameManager>& gameManager)
{
    Ref<Engine::CanvasGroup> group;
    // PlayScene.cpp leaves canvas children whose names end in "Modal" out of its shrunken column,
    // so a new name has to keep that ending.
    Ref<Engine::RectTransform> panel = MakeModal("LevelUpModal", root, PanelSize, group);
    Ref<UI::LevelUpModal> modal = group->GetGameObject()->AddComponent<UI::LevelUpModal>();
    modal->group = group;
    modal->titleText = Label("Title", panel, 350.0f, 90.0f, "", 56, K::GoldText);
    modal->subText = Label("Sub", panel, 270.0f, 60.0f, "", 32, K::SoftText);
    // A long level name shrinks the line rather than running past the panel's rim.
    K::FitOnOneLine(modal->subText, 20);
    for (int i = 0; i < 3; ++i) {
        Ref<Engine::RectTransform> rect = K::MakeRect("Star" + std::to_string(i + 1), panel);
        // The stars stand at x = -190, 0 and 190, and the middle one is raised from y = 120 to
        // 146.
        K::Pin(rect, K::Centre, {(i - 1) * 190.0f, 120.0f + (i == 1 ? 26.0f : 0.0f)}, {190.0f, 190.0f});
        rect->SetPivot(K::Centre);
        const int size = i == 1 ? 230 : 180;
        // A dim star marks each place, so an unearned one still reads as a missing star.
        Ref<Engine::Text> slot = K::MakeLabel("Slot", rect, "⭐", size, EmptyStarColor);
        Ref<Engine::Text> star = K::MakeLabel("Star", rect, "⭐", size, UI::LevelUpModal::StarActive);
        // The middle glyph's font size of 230 exceeds its 190-unit rect, so the text must be
        // allowed to overflow or the star could be cut off.
        for (const Ref<Engine::Text>& glyph : {slot, star}) {
            glyph->verticalOverflow = Engine::VerticalWrapMode::Overflow;
        }
        K::AddOutline(slot, EmptyStarColor, 3.0f);
        K::AddOutline(star, StarRimColor, 3.0f);
        // Added from left to right, so index 1 is the large middle star.
        modal->starTexts.push_back(star);
    }
    // One row per chip. The member pointers name the modal fields that the loop fills, so another
    // chip needs a row here, a larger array size and a taller column.
    struct ChipSpec {
        const char* name;
        const char* symbol;
        Color color;
        Ref<Engine::GameObject> UI::LevelUpModal::*root;
        Ref<Engine::Text> UI::LevelUpModal::*text;
    };
    const std::array<ChipSpec, 3> chips{{
        {"CoinChip", "¢", K::CoinColor, &UI::LevelUpModal::coinChipRoot, &UI::LevelUpModal::coinChipText},
        {"TokenChip", "T", K::TokenColor, &UI::LevelUpModal::tokenChipRoot, &UI::LevelUpModal::tokenChipText},
        {"GemChip", "◆", K::GemColor, &UI::LevelUpModal::gemChipRoot, &UI::LevelUpModal::gemChipText},
    }};
    // A hidden chip (no gems below three stars) leaves no empty row: the shown ones close up, centred.
    Ref<Engine::RectTransform> chipColumn = K::MakeRect("Chips", panel);
    // Sized for three chips: 2 * 86 + 74 = 246 units high, centred at -30 - 86 = -116. With all
    // three shown their centres fall at -30, -116 and -202; with two shown, at -73 and -159.
    K::Pin(chipColumn, K::Centre, {0.0f, -30.0f - ChipPitch}, {ChipSize.x, ChipPitch * 2.0f + ChipSize.y});
    chipColumn->SetPivot(K::Centre);
    CentreChildren(*chipColumn->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>(), ChipPitch - ChipSize.y);
    for (const ChipSpec& spec : chips) {
        // The position is left at zero because the column's layout group places the chip.
        Ref<Engine::Image> chip = K::MakePanel(spec.name, chipColumn, K::Centre, {}, ChipSize, 37.0f, K::RowFace);
        chip->GetRectTransform()->SetPivot(K::Centre);
        Ref<Engine::Image> badge = K::MakePanel("Badge", chip->GetTransform(), K::MiddleLeft, {10.0f, 0.0f}, {56.0f, 56.0f}, 28.0f, spec.color);
        K::MakeLabel("Symbol", badge->GetTransform(), spec.symbol, 32, K::InkColor);
        (*modal).*spec.root = chip->GetGameObject();
        (*modal).*spec.text = K::MakeLabel("Amount", chip->GetTransform(), "", 40, spec.color);
        K::AddOutline((*modal).*spec.text, K::InkColor, 2.0f);
    }
    // MakeButton needs somewhere to put the label, but this caption never changes here, so the
    // reference is not kept in the modal.
    Ref<Engine::Text> continueLabel;
    modal->continueButton = MakeButton("ContinueButton", panel, -350.0f, ButtonSize, K::GreenFace, "CONTINUE", K::GreenInk, continueLabel);
    gameManager->views.levelUpModal = modal;
}

void BuildGameOverModal(const Ref<Engine::Transform>& root, const Ref<Gameplay::GameManager>& gameManager)
{
    Ref<Engine::CanvasGroup> group;
    Ref<Engine::RectTransform> panel = MakeModal("GameOverModal", root, GameOverPanelSize, group);
    Ref<UI::GameOverModal> modal = group->GetGameObject()->AddComponent<UI::GameOverModal>();
    modal->group = group;
    modal->titleText = Label("Title", panel, 360.0f, 110.0f, "", 84, Color(1.0f, 0.40f, 0.38f, 1.0f));
    Label("ScoreCaption", panel, 220.0f, 50.0f, "SCORE", 34, K::SoftText);
    modal->scoreText = Label("Score", panel, 130.0f, 120.0f, "", 96, K::GoldText);
    // The best score sits low on the panel: the modal moves it to y = -310 when it wakes.
    modal->highScoreText = Label("Best", panel, 0.0f, 64.0f, "", 40, Color::White());
    // The revive sits above the restart and both well above the panel's bottom, clear of the reel row
    // under it: a tap meant for a reel as the panel opens finds no button there.
    modal->reviveAdButton = MakeButton("ReviveAdButton", panel, -10.0f, {700.0f, 96.0f}, ReviveColor, "", Color::White(),
                                       modal->reviveAdLabel);
    // Spans y = -85 to -215. The best score, 64 units high around -310, starts at -278 and so
    // stays below it.
    modal->restartButton = MakeButton("RestartButton", panel, -150.0f, ButtonSize, K::GreenFace, "PLAY AGAIN", K::GreenInk,
                                      modal->restartButtonLabel);
    // Replaces the size of 52 that MakeButton gives every label, so it has to come after the call
    // that fills reviveAdLabel.
    modal->reviveAdLabel->fontSize = 38;
    modal->reviveCoinButton = MakeButton("ReviveCoinButton", panel, -190.0f, {240.0f, 80.0f}, ReviveColor, "", Color::White(),
                                         modal->reviveCoinLabel);
    gameManager->views.gameOverModal = modal;
}

} // namespace

// The game manager and the fly layer are used without a null check, so both must exist before this
// call.
void PlayModalLayout::Build(const Ref<Engine::Transform>& root, const Ref<Engine::RectTransform>& flyLayer,
                            const Ref<Gameplay::GameManager>& gameManager)
{
    BuildBanner(root, gameManager);
    // Later siblings draw on top. Moving the layer here puts it over the banner, and the modals
    // created next land over it in turn. This holds only while the layer is a child of the same
    // root.
    flyLayer->SetAsLastSibling();
    BuildLevelUpModal(root, gameManager);
    BuildGameOverModal(root, gameManager);
}

} // namespace Kelvaro::Scenes
