/*
 * Builds the readouts and controls around the board and connects them to the game manager. The top
 * bar and score row go on a stretched "Hud" object and fill one HudController; the jackpot ladder,
 * level bar, missions, bet selector and power button hang directly on the canvas, each with its
 * own controller stored in the views. Labels for live values start empty or hidden and fills start
 * at zero width, waiting for those controllers. The board must exist first, as its canvas, fly
 * layer and spin button are used, and the modals are built last.
 */
#include "Scenes/Play/PlayHudLayout.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Gameplay/GameManager.h"
#include "Scenes/Kits/LayoutKit.h"
#include "Scenes/Play/PlayModalLayout.h"
#include "UI/Hud/BackToMenuButton.h"
#include "UI/Hud/BetSelector.h"
#include "UI/Hud/BuyPowerButton.h"
#include "UI/GeneratedSprites.h"
#include "UI/Text/GlyphSprites.h"
#include "UI/Hud/HudController.h"
#include "UI/Hud/JackpotLadderController.h"
#include "UI/Hud/LevelBarController.h"
#include "UI/Hud/MissionsPanel.h"
#include "UI/Hud/SpinButtonPulse.h"
#include "UI/Text/SpriteNumber.h"

#include <array>
#include <string>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using K = LayoutKit;

// Side margin of the screen. The rows below subtract it twice from a canvas width written as 1080,
// which leaves 1032 units.
constexpr float Margin = 24.0f;
constexpr float TopBarY = -22.0f;
// The bar runs from 22 to 106 below the top, so the score row at 118 follows after 12.
constexpr float TopBarHeight = 84.0f;
constexpr float ChipGap = 12.0f;
// The top bar's readouts: a small badge at the left end leaves the rest of the plate to the count.
constexpr float ReadoutGap = 10.0f;
constexpr float BadgeSize = 56.0f;
constexpr float BadgeInset = 9.0f;
// Where the value area begins: 9 + 56 + 6 = 71 from the plate's left edge. A different badge size
// moves it along.
constexpr float ValueLeft = BadgeInset + BadgeSize + 6.0f;
constexpr float ValueRight = 12.0f;
constexpr float ReadoutDigitHeight = 40.0f;
// Text counts shrink down to this size before they would run out of their plate.
constexpr int SmallestCount = 14;
constexpr float ScoreRowY = -118.0f;
constexpr float ScoreRowHeight = 100.0f;
// Centred on 1080, the plate spans 305 to 775. The 280 wide chips beside it end at 304 and start
// at 776, so it cannot get wider without touching them.
constexpr Vector2 ScorePlateSize{470.0f, 100.0f};
// The ladder's 90 high pills end at 320, 10 above the board frame at 330.
constexpr float LadderY = -230.0f;
constexpr float PillHeight = 90.0f;
constexpr float PillGap = 10.0f;
// The reel rack ends at 1595, so the bar starts 9 below it and ends at 1646, 6 above the missions.
constexpr float LevelBarY = -1604.0f;
constexpr float LevelBarHeight = 42.0f;
constexpr float MissionsY = -1652.0f;
constexpr float MissionHeight = 42.0f;
constexpr float ControlsBottom = 68.0f;
constexpr float BetButtonSize = 86.0f;
constexpr float BetGap = 10.0f;
constexpr Vector2 PowerSize{300.0f, 116.0f};

constexpr Color TrackColor{0.04f, 0.02f, 0.10f, 0.85f};
constexpr Color EnergyColor{0.55f, 1.0f, 0.45f, 1.0f};
constexpr Color ComboColor{1.0f, 0.55f, 0.20f, 1.0f};
constexpr Color MultColor{0.45f, 0.95f, 1.0f, 1.0f};
constexpr Color LevelFillColor{0.45f, 0.85f, 0.35f, 0.55f};
// Dark enough that the faded label of a done mission still reads over its full bar.
constexpr Color MissionFillColor{0.16f, 0.27f, 0.66f, 0.55f};

// Ties a jackpot tier to the colour used for its rim, name and fill.
struct TierLook {
    Core::JackpotTier tier;
    Color color;
};
// Listed from left to right as shown. The pill width is worked out from the count, so another tier
// narrows the pills rather than overflowing the row.
constexpr std::array<TierLook, 4> Tiers{{
    {Core::JackpotTier::Mini, {0.55f, 0.85f, 0.45f, 1.0f}},
    {Core::JackpotTier::Minor, {0.40f, 0.70f, 1.0f, 1.0f}},
    {Core::JackpotTier::Major, {0.80f, 0.45f, 1.0f, 1.0f}},
    {Core::JackpotTier::Grand, {1.0f, 0.35f, 0.30f, 1.0f}},
}};

Ref<UI::SpriteNumber> MakeNumber(const std::string& name, const Ref<Engine::Transform>& parent, Vector2 anchor,
                                 Vector2 position, Vector2 size, const UI::GlyphSprites::Sprites& digits, float height)
{
    Ref<Engine::RectTransform> rect = K::MakeRect(name, parent);
    K::Pin(rect, anchor, position, size);
    Ref<UI::SpriteNumber> number = rect->GetGameObject()->AddComponent<UI::SpriteNumber>();
    number->digits = digits;
    number->digitHeight = height;
    // Digit width and spacing follow the height: 40 gives digits 24.8 wide and a spacing of -2.4,
    // the negative value pulling them closer together.
    number->digitWidth = height * 0.62f;
    number->spacing = -height * 0.06f;
    number->showCommas = true;
    return number;
}

// A readout of the top bar: plate, badge and the area right of the badge for the value.
Ref<Engine::RectTransform> MakeReadout(const std::string& name, const Ref<Engine::Transform>& parent, float x, float width,
                                       const std::string& symbol, Color badgeColor, Color ink)
{
    Ref<Engine::Image> plate = K::MakePlate(name, parent, K::TopLeft, {x, TopBarY}, {width, TopBarHeight});
    K::MakeBadge(plate->GetTransform(), BadgeSize, symbol, badgeColor, ink);
    Ref<Engine::RectTransform> value = K::MakeRect("Value", plate->GetTransform());
    K::StretchOver(value);
    // Leaves the badge side free; a 226 wide plate keeps 226 - 71 - 12 = 143 for its value, and
    // the height shrinks by 8 at top and bottom.
    value->SetOffsetMin({ValueLeft, 8.0f});
    value->SetOffsetMax({-ValueRight, -8.0f});
    return value;
}

Ref<Engine::Text> MakeValueText(const Ref<Engine::RectTransform>& area, Color color)
{
    // Returned empty; the text is left to the controller that receives it.
    Ref<Engine::Text> text = K::MakeLabel("Text", area, "", 32, color);
    // A count that outgrows its plate shrinks rather than running into the badge.
    K::FitOnOneLine(text, SmallestCount);
    K::AddOutline(text, K::InkColor, 2.0f);
    return text;
}

void BuildBackButton(const Ref<Engine::Transform>& root)
{
    Ref<Engine::Image> face = K::MakePanel("BackButton", root, K::TopLeft, {Margin, TopBarY}, {TopBarHeight, TopBarHeight},
                                           26.0f, K::PlateRim, true);
    // The plate is 4 smaller than the face each way, so 2 units of the rim colour show around it.
    K::MakePanel("Plate", face->GetTransform(), K::Centre, {0.0f, 0.0f}, {TopBarHeight - 4.0f, TopBarHeight - 4.0f}, 24.0f,
                 K::PlateFace);
    K::MakeLabel("Arrow", face->GetTransform(), "◀", 38, K::SoftText);
    // No Button is added by hand here: the component must bring one with it, because the result of
    // GetComponent is used without a test.
    face->GetGameObject()->AddComponent<UI::BackToMenuButton>()->GetComponent<Engine::Button>()->targetGraphic = face;
}

void BuildTopBar(const Ref<Engine::Transform>& root, UI::HudController& hud)
{
    BuildBackButton(root);
    // Coins and tokens run to millions (gift cards cost 200,000 tokens and up), gems stay small, and the
    // energy and level need room for "30/30" and "LVL 12".
    constexpr std::array<float, 5> widths{226.0f, 160.0f, 202.0f, 180.0f, 130.0f};
    std::array<float, 5> xs{};
    // Starts after the margin, the back button, which is as wide as the bar is high, and a gap: 24
    // + 84 + 10 = 118.
    float x = Margin + TopBarHeight + ReadoutGap;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // Each readout starts where the previous one ended plus a gap: 118, 354, 524, 736 and 926.
        xs[i] = x;
        x += widths[i] + ReadoutGap;
    }
    const float digitHeight = ReadoutDigitHeight;
    Ref<Engine::RectTransform> coins = MakeReadout("Coins", root, xs[0], widths[0], "¢", K::CoinColor, K::CoinRimColor);
    // The size is read from the value area after MakeReadout has set its offsets, so the number
    // gets the space right of the badge and not the full plate.
    hud.coinsNumber = MakeNumber("CoinsNumber", coins, K::Centre, {0.0f, 0.0f}, coins->GetRect().Size(),
                                 UI::GlyphSprites::WhiteDigits(), digitHeight);
    Ref<Engine::RectTransform> gems = MakeReadout("Gems", root, xs[1], widths[1], "◆", K::GemColor, K::InkColor);
    hud.gemsNumber = MakeNumber("GemsNumber", gems, K::Centre, {0.0f, 0.0f}, gems->GetRect().Size(),
                                UI::GlyphSprites::WhiteDigits(), digitHeight);
    hud.tokensText = MakeValueText(MakeReadout("Tokens", root, xs[2], widths[2], "T", K::TokenColor, K::InkColor), Color::White());
    hud.energyText = MakeValueText(MakeReadout("Energy", root, xs[3], widths[3], "⚡", EnergyColor, K::InkColor), EnergyColor);
    // Has no badge, so it skips MakeReadout and its label gets the same 12 margin on both sides.
    Ref<Engine::Image> level = K::MakePlate("Level", root, K::TopLeft, {xs[4], TopBarY}, {widths[4], TopBarHeight});
    hud.levelText = K::MakeLabel("Text", level->GetTransform(), "", 32, K::GoldText);
    hud.levelText->GetRectTransform()->SetOffsetMin({ValueRight, 0.0f});
    hud.levelText->GetRectTransform()->SetOffsetMax({-ValueRight, 0.0f});
    K::FitOnOneLine(hud.levelText, SmallestCount);
    K::AddOutline(hud.levelText, K::InkColor, 2.0f);
}

Ref<Engine::Text> MakeChip(const std::string& name, const Ref<Engine::Transform>& root, Vector2 anchor, float x, Color color,
                           Engine::TextAnchor alignment)
{
    Ref<Engine::RectTransform> rect = K::MakeRect(name, root);
    // The vertical position is the middle of the score row, -118 - 50 = -168, which is right only
    // together with the pivot set on the next line.
    K::Pin(rect, anchor, {x, ScoreRowY - ScoreRowHeight * 0.5f}, {280.0f, 60.0f});
    // Keeps the pivot at the screen side the chip is anchored to, while centring it vertically on
    // the row.
    rect->SetPivot({anchor.x, 0.5f});
    Ref<Engine::Text> chip = rect->GetGameObject()->AddComponent<Engine::Text>();
    K::StyleLabel(chip, 44, color, alignment);
    K::AddOutline(chip, K::InkColor, 3.0f);
    // Hidden until its value is worth showing; whoever uses the chip has to activate the object,
    // not just set the text.
    rect->GetGameObject()->SetActive(false);
    return chip;
}

void BuildScoreRow(const Ref<Engine::Transform>& root, UI::HudController& hud)
{
    Ref<Engine::Image> plate = K::MakePlate("ScorePlate", root, K::TopCentre, {0.0f, ScoreRowY}, ScorePlateSize);
    Ref<Engine::Text> caption = K::MakeLabel("Caption", plate->GetTransform(), "SCORE", 20, K::SoftText,
                                             Engine::TextAnchor::UpperCenter);
    caption->GetRectTransform()->SetOffsetMax({0.0f, -6.0f});
    // Shifted 10 down from the plate's centre to make room for the caption along the top.
    hud.scoreNumber = MakeNumber("ScoreNumber", plate->GetTransform(), K::Centre, {0.0f, -10.0f},
                                 {ScorePlateSize.x - 40.0f, 66.0f}, UI::GlyphSprites::GoldDigits(), 60.0f);
    hud.streakText = MakeChip("ComboChip", root, K::TopLeft, Margin, ComboColor, Engine::TextAnchor::MiddleLeft);
    // The right-hand chip mirrors the left one, hence the negative margin.
    hud.multChip = MakeChip("MultChip", root, K::TopRight, -Margin, MultColor, Engine::TextAnchor::MiddleRight);
}

// The fill of a track of that size: empty at first, it grows from the left as its controller widens it.
Ref<Engine::Image> MakeTrackFill(const Ref<Engine::Image>& track, Vector2 size, Color color)
{
    Ref<Engine::Image> fill =
        K::MakeImage("Fill", track->GetTransform(), UI::GeneratedSprites::RoundedPanel(size, size.y * 0.5f), color);
    // Width zero with the left side fixed means an empty bar. The sprite is still drawn for the
    // full track, so its rounded ends suit the full width.
    K::Pin(fill->GetRectTransform(), K::MiddleLeft, {0.0f, 0.0f}, {0.0f, size.y});
    return fill;
}

Ref<Engine::Image> MakeFill(const Ref<Engine::Transform>& parent, Vector2 size, Color color)
{
    // A thin bar 8 above the parent's bottom edge, with a radius of half its height for round
    // ends.
    Ref<Engine::Image> track = K::MakePanel("Track", parent, K::BottomCentre, {0.0f, 8.0f}, size, size.y * 0.5f, TrackColor);
    return MakeTrackFill(track, size, color);
}

// A track filling a plate just inside its rim, with a fill that grows from the left.
Ref<Engine::Image> MakeInsetFill(const Ref<Engine::Transform>& plate, Vector2 plateSize, Color color)
{
    // Eight less in each direction leaves 4 on every side. For the 1032 by 42 level bar, the track
    // is 1024 by 34.
    const Vector2 size{plateSize.x - 8.0f, plateSize.y - 8.0f};
    Ref<Engine::Image> track = K::MakePanel("Track", plate, K::Centre, {0.0f, 0.0f}, size, size.y * 0.5f, TrackColor);
    track->GetRectTransform()->SetPivot(K::Centre);
    return MakeTrackFill(track, size, color);
}

void BuildJackpotLadder(const Ref<Engine::Transform>& root, const Ref<Gameplay::GameManager>& gameManager)
{
    Ref<Engine::RectTransform> ladderRect = K::MakeRect("JackpotLadder", root);
    // Pills are placed from this rectangle's left edge, so its width decides theirs.
    K::Pin(ladderRect, K::TopCentre, {0.0f, LadderY}, {1080.0f - 2.0f * Margin, PillHeight});
    Ref<UI::JackpotLadderController> ladder = ladderRect->GetGameObject()->AddComponent<UI::JackpotLadderController>();
    // Four pills have three gaps: (1032 - 30) / 4 = 250.5. The second pill then starts at 260.5,
    // and the fourth ends at the right edge.
    const float pillWidth = (ladderRect->SizeDelta().x - PillGap * (Tiers.size() - 1)) / Tiers.size();
    for (std::size_t i = 0; i < Tiers.size(); ++i) {
        const TierLook& look = Tiers[i];
        // The rim takes the tier's colour at 0.6 alpha, while the name and the fill use it in
        // full.
        Ref<Engine::Image> rim = K::MakePanel("Pill", ladderRect, K::TopLeft, {i * (pillWidth + PillGap), 0.0f},
                                              {pillWidth, PillHeight}, 24.0f, Color(look.color.r, look.color.g, look.color.b, 0.6f));
        K::MakePanel("Plate", rim->GetTransform(), K::Centre, {0.0f, 0.0f}, {pillWidth - 4.0f, PillHeight - 4.0f}, 22.0f, K::PlateFace);
        UI::JackpotLadderController::Pill pill;
        pill.tier = look.tier;
        pill.nameText = K::MakeLabel("Name", rim->GetTransform(), "", 20, look.color, Engine::TextAnchor::UpperCenter);
        pill.nameText->GetRectTransform()->SetOffsetMax({0.0f, -6.0f});
        pill.valueText = K::MakeLabel("Value", rim->GetTransform(), "", 32, Color::White());
        pill.valueText->GetRectTransform()->SetOffsetMin({0.0f, 8.0f});
        K::AddOutline(pill.valueText, K::InkColor, 2.0f);
        pill.fillBar = MakeFill(rim->GetTransform(), {pillWidth - 36.0f, 10.0f}, look.color);
        // The pill is copied into the list, so its fields must be set before this line.
        ladder->pills.push_back(pill);
    }
    gameManager->views.jackpotLadder = ladder;
}

void BuildLevelBar(const Ref<Engine::Transform>& root, const Ref<Gameplay::GameManager>& gameManager)
{
    // The same size goes to the plate and the inset fill, and the fill depends on the two
    // matching.
    const Vector2 size{1080.0f - 2.0f * Margin, LevelBarHeight};
    Ref<Engine::Image> plate = K::MakePlate("LevelBar", root, K::TopCentre, {0.0f, LevelBarY}, size);
    Ref<UI::LevelBarController> bar = plate->GetGameObject()->AddComponent<UI::LevelBarController>();
    // The fill comes before the labels so that they draw on top of it.
    bar->fillBar = MakeInsetFill(plate->GetTransform(), size, LevelFillColor);
    bar->numberText = K::MakeLabel("Number", plate->GetTransform(), "", 24, K::GoldText, Engine::TextAnchor::MiddleLeft);
    bar->numberText->GetRectTransform()->SetOffsetMin({22.0f, 0.0f});
    bar->goalText = K::MakeLabel("Goal", plate->GetTransform(), "", 22, Color::White());
    bar->progressText = K::MakeLabel("Progress", plate->GetTransform(), "", 24, Color::White(), Engine::TextAnchor::MiddleRight);
    bar->progressText->GetRectTransform()->SetOffsetMax({-22.0f, 0.0f});
    // The three labels share one line and are kept apart by alignment alone: number left, goal
    // centred, progress right. The outline keeps them readable over the fill.
    for (const Ref<Engine::Text>& text : {bar->numberText, bar->goalText, bar->progressText}) {
        K::AddOutline(text, K::InkColor, 2.0f);
    }
    gameManager->views.levelBar = bar;
}

void BuildMissions(const Ref<Engine::Transform>& root, const Ref<Gameplay::GameManager>& gameManager)
{
    constexpr int RowCount = 3;
    // Three plates with two gaps of 12: (1032 - 24) / 3 = 336, placed at 0, 348 and 696. The gap
    // count follows RowCount, so changing that alone refits the row.
    const float width = (1080.0f - 2.0f * Margin - ChipGap * (RowCount - 1)) / RowCount;
    Ref<Engine::RectTransform> panelRect = K::MakeRect("Missions", root);
    K::Pin(panelRect, K::TopCentre, {0.0f, MissionsY}, {1080.0f - 2.0f * Margin, MissionHeight});
    Ref<UI::MissionsPanel> panel = panelRect->GetGameObject()->AddComponent<UI::MissionsPanel>();
    for (int i = 0; i < RowCount; ++i) {
        Ref<Engine::Image> plate = K::MakePlate("Mission", panelRect, K::TopLeft, {i * (width + ChipGap), 0.0f}, {width, MissionHeight});
        UI::MissionRow row;
        row.fillBar = MakeInsetFill(plate->GetTransform(), {width, MissionHeight}, MissionFillColor);
        row.labelText = K::MakeLabel("Label", plate->GetTransform(), "", 18, Color::White(), Engine::TextAnchor::MiddleLeft);
        row.labelText->GetRectTransform()->SetOffsetMin({18.0f, 0.0f});
        row.progressText = K::MakeLabel("Progress", plate->GetTransform(), "", 20, K::GoldText, Engine::TextAnchor::MiddleRight);
        row.progressText->GetRectTransform()->SetOffsetMax({-16.0f, 0.0f});
        // A done mission fades its label; the rim keeps its full ink so the faded text still reads.
        K::AddOutline(row.labelText, K::InkColor, 2.0f)->useGraphicAlpha = false;
        K::AddOutline(row.progressText, K::InkColor, 2.0f);
        // As with the jackpot pills, the finished row is copied into the panel's list, in order
        // from left to right.
        panel->rows.push_back(row);
    }
    gameManager->views.missionsPanel = panel;
}

void BuildBetSelector(const Ref<Engine::Transform>& root, const Ref<Gameplay::GameManager>& gameManager)
{
    // One list gives the stake value, the object's name, the "1x" caption and the number of
    // buttons, so they cannot disagree.
    constexpr std::array<int, 3> bets{1, 2, 3};
    // 3 * 86 + 2 * 10 = 278. From the margin it ends at 302, while the centred spin button starts
    // at 350; a fourth button would add 96 and run under it.
    const float width = bets.size() * BetButtonSize + (bets.size() - 1) * BetGap;
    Ref<Engine::RectTransform> rect = K::MakeRect("BetSelector", root);
    // The extra 34 of height is the strip for the caption, since the buttons are anchored to the
    // bottom.
    K::Pin(rect, K::BottomLeft, {Margin, ControlsBottom}, {width, BetButtonSize + 34.0f});
    Ref<UI::BetSelector> selector = rect->GetGameObject()->AddComponent<UI::BetSelector>();
    K::MakeLabel("Caption", rect, "BET", 22, K::SoftText, Engine::TextAnchor::UpperCenter);
    for (std::size_t i = 0; i < bets.size(); ++i) {
        UI::BetSelector::BetButton entry;
        entry.value = bets[i];
        // Idle colours from the selector's own constants, so a button starts out looking as an
        // unselected one does; none is marked as chosen here.
        entry.background = K::MakePanel("Bet" + std::to_string(bets[i]), rect, K::BottomLeft,
                                        {i * (BetButtonSize + BetGap), 0.0f}, {BetButtonSize, BetButtonSize}, 26.0f,
                                        UI::BetSelector::IdleBg, true);
        entry.button = entry.background->GetGameObject()->AddComponent<Engine::Button>();
        entry.label = K::MakeLabel("Label", entry.background->GetTransform(), std::to_string(bets[i]) + "x", 40,
                                   UI::BetSelector::IdleTx);
        selector->buttons.push_back(entry);
    }
    gameManager->views.betSelector = selector;
}

void BuildPowerButton(const Ref<Engine::Transform>& root, const Ref<Gameplay::GameManager>& gameManager)
{
    // With its 300 width, it reaches from 756 to 1056, 26 clear of the spin button's right edge at
    // 730.
    Ref<Engine::Image> face = K::MakePanel("BuyPowerButton", root, K::BottomRight, {-Margin, ControlsBottom + 6.0f},
                                           PowerSize, 34.0f, UI::BuyPowerButton::BgIdle, true);
    Ref<UI::BuyPowerButton> power = face->GetGameObject()->AddComponent<UI::BuyPowerButton>();
    power->background = face;
    power->button = face->GetGameObject()->AddComponent<Engine::Button>();
    power->button->targetGraphic = face;
    power->label = K::MakeLabel("Label", face->GetTransform(), "", 28, UI::BuyPowerButton::TextIdle);
    // The price belongs on the same line as its caption. The side margins leave room for glyphs that
    // draw a little wider at other window sizes than they measure.
    K::FitOnOneLine(power->label, 18);
    power->label->GetRectTransform()->SetOffsetMin({20.0f, 8.0f});
    power->label->GetRectTransform()->SetOffsetMax({-20.0f, -8.0f});
    K::AddOutline(power->label, K::InkColor, 2.0f);
    gameManager->views.buyPowerButton = power;
}

// The spin button is the board layout's; the scene gives it its glow here, since the start-up hook
// only looks at the first scene of a run.
void AddSpinGlow(const Ref<Engine::GameObject>& spinButton)
{
    // A missing button is skipped, and one that already has the pulse does not get a second, so
    // calling this again changes nothing.
    if (spinButton && !spinButton->GetComponent<UI::SpinButtonPulse>()) {
        spinButton->AddComponent<UI::SpinButtonPulse>();
    }
}

} // namespace

void PlayHudLayout::Build(const PlayBoardLayout::Parts& board, const Ref<Gameplay::GameManager>& gameManager)
{
    // The board's canvas and the game manager are used without a test and must both be present.
    const Ref<Engine::Transform> root = board.canvas->GetTransform();
    Ref<Engine::RectTransform> hudRect = K::MakeRect("Hud", root);
    K::StretchOver(hudRect);
    Ref<UI::HudController> hud = hudRect->GetGameObject()->AddComponent<UI::HudController>();
    // The controller gets the data the game manager holds at this moment, so that must be assigned
    // before the layout runs.
    hud->gameData = gameManager->gameData;
    BuildTopBar(hudRect, *hud);
    BuildScoreRow(hudRect, *hud);
    // The effects layout takes the HUD from here to find the coin counter, so this build has to
    // come before it.
    gameManager->views.hud = hud;

    BuildJackpotLadder(root, gameManager);
    BuildLevelBar(root, gameManager);
    BuildMissions(root, gameManager);
    BuildBetSelector(root, gameManager);
    BuildPowerButton(root, gameManager);
    AddSpinGlow(board.spinButton);
    // Comes last, so that the modals are added to the canvas after the HUD and controls they have
    // to cover.
    PlayModalLayout::Build(root, board.flyLayer, gameManager);
}

} // namespace Kelvaro::Scenes
