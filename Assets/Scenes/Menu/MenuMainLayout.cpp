/*
 * Lays out the main menu screen in horizontal sections, from the balances at the top down to the
 * version line. Positions are fixed offsets from the root's edges on a layout 1080 units wide, so
 * a section that grows has to push the later ones down by hand. Sections the game must update or
 * react to store their texts and buttons in the controller, while the title, reel picture and
 * footer are decoration and keep no reference. Values shown at first are placeholders, and click
 * handlers are not attached here.
 */
#include "Scenes/Menu/MenuMainLayout.h"

#include "Engine/Loop/Application.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Gameplay/GameDataAsset.h"
#include "Scenes/Kits/LayoutKit.h"
#include "Scenes/Kits/MenuLayoutKit.h"
#include "UI/Text/GlyphSprites.h"
#include "UI/Menu/MenuController.h"
#include "UI/ShapeRenderer.h"
#include "UI/Text/SpriteNumber.h"
#include "UI/Text/SpriteText.h"

#include <array>
#include <string>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using K = LayoutKit;
using M = MenuLayoutKit;

constexpr float Margin = 24.0f;
constexpr float TopBarY = -22.0f;
constexpr float TopBarHeight = 84.0f;
constexpr float ChipGap = 12.0f;
constexpr float TitleY = -150.0f;
constexpr float TitleLetterHeight = 170.0f;
constexpr float TaglineY = -352.0f;
constexpr float RackY = -430.0f;
constexpr float ReelSize = 220.0f;
constexpr float ReelGap = 36.0f;
constexpr float ReelCell = 46.0f;
constexpr float ScoreY = -700.0f;
constexpr Vector2 ScoreSize{660.0f, 160.0f};
constexpr float PlayY = -900.0f;
constexpr Vector2 PlaySize{700.0f, 220.0f};
// The button swells by 4 per cent, from 700 to 728 wide, and shrinks back. One way takes
// PlayPulseSeconds, so a full breath lasts 1.8 seconds. It repeats without end and uses unscaled
// time, so a changed time scale does not slow or stop it.
constexpr float PlayPulse = 1.04f;
constexpr float PlayPulseSeconds = 0.9f;
// The play button ends at -900 - 220 = -1120, which leaves 70 units above the tiles. The two rows
// of tiles then reach down to -1190 - 230 - 24 - 230 = -1674.
constexpr float TilesY = -1190.0f;
constexpr float TileHeight = 230.0f;
constexpr float TileGap = 24.0f;
constexpr int TileColumns = 3;

constexpr Color ReelRim{0.55f, 0.42f, 1.0f, 0.55f};
constexpr Color TileFace{0.16f, 0.11f, 0.34f, 1.0f};
constexpr Color TileRim{0.55f, 0.42f, 1.0f, 0.45f};

// A balance readout of the top bar; returns its value text.
Ref<Engine::Text> MakeBalance(const std::string& name, const Ref<Engine::Transform>& root, float x, float width,
                              const std::string& symbol, Color badge, Color ink)
{
    Ref<Engine::Image> plate = K::MakePlate(name, root, K::TopLeft, {x, TopBarY}, {width, TopBarHeight});
    // The badge is 84 - 18 = 66 units across. The value's left offset equals the bar's height, so
    // the number is centred in what remains beside the badge and not across the whole plate.
    K::MakeBadge(plate->GetTransform(), TopBarHeight - 18.0f, symbol, badge, ink);
    Ref<Engine::Text> value = K::MakeLabel("Value", plate->GetTransform(), "0", 36, Color::White());
    value->GetRectTransform()->SetOffsetMin({TopBarHeight, 0.0f});
    value->GetRectTransform()->SetOffsetMax({-16.0f, 0.0f});
    K::AddOutline(value, K::InkColor, 2.0f);
    return value;
}

void BuildTopBar(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    // With the margin and gaps the readouts start at 24, 336 and 598, and the last ends at 868. On
    // a width of 1080 the settings button begins at 972, so about 100 units are left for widening
    // them.
    constexpr std::array<float, 3> widths{300.0f, 250.0f, 270.0f};
    float x = Margin;
    menu.coinsText = MakeBalance("Coins", root, x, widths[0], "¢", K::CoinColor, K::CoinRimColor);
    x += widths[0] + ChipGap;
    menu.gemsText = MakeBalance("Gems", root, x, widths[1], "◆", K::GemColor, K::InkColor);
    x += widths[1] + ChipGap;
    menu.tokensText = MakeBalance("Tokens", root, x, widths[2], "T", K::TokenColor, K::InkColor);
    // MakeBalance returns only the value text, so the plate is reached through its parent. This
    // relies on the text being a direct child of the plate; an extra level between them would
    // break the lookup.
    Ref<Engine::Image> tokensPlate = menu.tokensText->GetTransform()->Parent()->GetGameObject()->GetComponent<Engine::Image>();
    // The whole tokens plate acts as a button, so it has to receive pointer hits. The coins and
    // gems plates are left as they were made.
    tokensPlate->raycastTarget = true;
    menu.tokensButton = tokensPlate->GetGameObject()->AddComponent<Engine::Button>();
    menu.tokensButton->targetGraphic = tokensPlate;

    Ref<Engine::Image> gear = K::MakePanel("SettingsButton", root, K::TopRight, {-Margin, TopBarY}, {TopBarHeight, TopBarHeight},
                                           26.0f, K::PlateRim, true);
    // The rim is the larger panel behind, and this plate, 4 units smaller, leaves 2 of it showing
    // on each side. The button sits on the rim, so its target graphic is the rim and not the
    // plate.
    K::MakePanel("Plate", gear->GetTransform(), K::Centre, {0.0f, 0.0f}, {TopBarHeight - 4.0f, TopBarHeight - 4.0f}, 24.0f,
                 K::PlateFace);
    K::MakeLabel("Gear", gear->GetTransform(), "⚙", 48, K::SoftText);
    menu.settingsButton = gear->GetGameObject()->AddComponent<Engine::Button>();
    menu.settingsButton->targetGraphic = gear;
}

void BuildTitle(const Ref<Engine::Transform>& root)
{
    Ref<Engine::RectTransform> rect = K::MakeRect("Title", root);
    // The box is 20 units taller than the letters and ends at -340, 12 above the tagline.
    K::Pin(rect, K::TopCentre, {0.0f, TitleY}, {1000.0f, TitleLetterHeight + 20.0f});
    Ref<UI::SpriteText> title = rect->GetGameObject()->AddComponent<UI::SpriteText>();
    title->letters = UI::GlyphSprites::GoldLetters();
    title->letterHeight = TitleLetterHeight;
    title->letterSpacing = 4.0f;
    title->text = "KELVARO";
    Ref<Engine::RectTransform> tagline = K::MakeRect("Tagline", root);
    K::Pin(tagline, K::TopCentre, {0.0f, TaglineY}, {1000.0f, 50.0f});
    K::MakeLabel("Text", tagline, "BLOCKS  ·  REELS  ·  JACKPOTS", 32, K::SoftText);
}

// Three reel windows with a piece on each, the game in one picture.
void BuildReelRack(const Ref<Engine::Transform>& root)
{
    const std::shared_ptr<const Core::GameData> data = Gameplay::GameDataAsset::Load();
    // Without game data there are no shapes to draw, so the rack is left out and the rest of the
    // menu is still built.
    if (!data) {
        return;
    }
    constexpr std::array<const char*, 3> shapes{"tee", "square2", "ell"};
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        // Subtracting 1 centres the three windows on the screen: with a step of 220 + 36 = 256
        // they lie at -256, 0 and 256. The 1 is the middle index, so it must change if the number
        // of shapes does.
        const float x = (static_cast<float>(i) - 1.0f) * (ReelSize + ReelGap);
        Ref<Engine::Image> rim = K::MakePanel("Reel" + std::to_string(i + 1), root, K::TopCentre, {x, RackY},
                                              {ReelSize, ReelSize}, 34.0f, ReelRim);
        Ref<Engine::Image> window = K::MakePanel("Window", rim->GetTransform(), K::Centre, {0.0f, 0.0f},
                                                 {ReelSize - 8.0f, ReelSize - 8.0f}, 30.0f, K::WellFace);
        window->GetRectTransform()->SetPivot(K::Centre);
        // A name missing from the data leaves its window empty and does not affect the others.
        if (const Core::ShapePtr shape = data->GetShape(shapes[i])) {
            UI::ShapeRenderer::Render(window->GetTransform(), shape, ReelCell, 4.0f);
        }
    }
}

void BuildScore(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    Ref<Engine::Image> plate = K::MakePlate("ScorePlate", root, K::TopCentre, {0.0f, ScoreY}, ScoreSize);
    Ref<Engine::Text> caption = K::MakeLabel("Caption", plate->GetTransform(), "ALL-TIME SCORE", 26, K::SoftText,
                                             Engine::TextAnchor::UpperCenter);
    caption->GetRectTransform()->SetOffsetMax({0.0f, -14.0f});
    Ref<Engine::RectTransform> digits = K::MakeRect("AllTimeScore", plate->GetTransform());
    // The digits sit 16 units below the plate's centre to make room for the caption along its top
    // edge.
    K::Pin(digits, K::Centre, {0.0f, -16.0f}, {ScoreSize.x - 80.0f, 90.0f});
    digits->SetPivot(K::Centre);
    Ref<UI::SpriteNumber> number = digits->GetGameObject()->AddComponent<UI::SpriteNumber>();
    number->digits = UI::GlyphSprites::GoldDigits();
    number->digitHeight = 84.0f;
    // The width follows the height by a fixed ratio, 84 * 0.62 = 52.08, so both must be changed
    // together to keep the digits' proportions. The negative spacing below draws neighbouring
    // digits closer.
    number->digitWidth = 84.0f * 0.62f;
    number->spacing = -5.0f;
    number->showCommas = true;
    menu.allTimeScoreNumber = number;
}

void BuildPlayButton(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    const M::LabelledButton play =
        M::MakeButton("PlayButton", root, K::TopCentre, {0.0f, PlayY}, PlaySize, K::OrangeFace, "PLAY", K::OrangeInk, 110);
    menu.playButton = play.button;
    Ref<Engine::RectTransform> rect = play.button->GetGameObject()->GetComponent<Engine::RectTransform>();
    // Scaling works around the pivot, so it is moved to the centre; otherwise the pulse would grow
    // downwards from the top edge. The position is then lowered by half the height, to -900 - 110
    // = -1010, which leaves the button in the same place.
    rect->SetPivot(K::Centre);
    rect->SetAnchoredPosition({0.0f, PlayY - PlaySize.y * 0.5f});
    // A slow breath draws the eye to the one button that starts a game.
    Engine::Tweens::Scale(play.button->GetTransform(), PlayPulse, PlayPulseSeconds)
        .SetEase(Engine::Ease::InOutSine)
        .SetLoops(-1, Engine::LoopType::Yoyo)
        .SetUnscaled();
}

// Describes one tile. The member pointer names the controller field that receives its button, so a
// new tile needs an entry in the table and a field, but no change to the loop.
struct Tile {
    const char* name;
    const char* icon;
    const char* caption;
    Color iconColor;
    Ref<Engine::Button> UI::MenuController::* button;
};

void BuildTiles(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    // Entries fill the grid from left to right and then downwards, three to a row, so their order
    // decides where they appear.
    const std::array<Tile, 6> tiles{{
        {"QuestsButton", "✔", "DAILY QUESTS", {0.45f, 0.75f, 1.0f, 1.0f}, &UI::MenuController::questsButton},
        {"MysteryButton", "🎁", "MYSTERY BOX", {1.0f, 0.55f, 0.80f, 1.0f}, &UI::MenuController::mysteryButton},
        {"ThemesButton", "🎨", "THEMES", {1.0f, 0.78f, 0.30f, 1.0f}, &UI::MenuController::themesButton},
        {"HowToPlayButton", "?", "HOW TO PLAY", {0.55f, 1.0f, 0.65f, 1.0f}, &UI::MenuController::howToPlayButton},
        {"LeaderboardButton", "🏆", "LEADERBOARD", {1.0f, 0.84f, 0.30f, 1.0f}, &UI::MenuController::leaderboardButton},
        {"RewardsButton", "💳", "REWARDS", K::TokenColor, &UI::MenuController::rewardsButton},
    }};
    // Two margins and two gaps are taken off the layout's width: (1080 - 48 - 48) / 3 = 328. The
    // columns start at 24, 376 and 728, and the last ends at 1056, one margin from the edge.
    const float width = (1080.0f - 2.0f * Margin - TileGap * (TileColumns - 1)) / TileColumns;
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const Tile& tile = tiles[i];
        // Remainder and quotient turn the index into a cell. Index 4 gives column 1 and row 1,
        // which lies at x 24 + 352 = 376 and y -1190 - 254 = -1444.
        const int column = static_cast<int>(i) % TileColumns;
        const int row = static_cast<int>(i) / TileColumns;
        const Vector2 position{Margin + column * (width + TileGap), TilesY - row * (TileHeight + TileGap)};
        Ref<Engine::Image> rim = K::MakePanel(tile.name, root, K::TopLeft, position, {width, TileHeight}, 40.0f, TileRim, true);
        Ref<Engine::Image> face = K::MakePanel("Face", rim->GetTransform(), K::Centre, {0.0f, 0.0f},
                                               {width - 6.0f, TileHeight - 6.0f}, 37.0f, TileFace);
        face->GetRectTransform()->SetPivot(K::Centre);
        Ref<Engine::Text> icon = K::MakeLabel("Icon", face->GetTransform(), tile.icon, 96, tile.iconColor);
        // Raising only the lower edge by 60 lifts the centred icon by 30 and keeps it clear of the
        // caption at the bottom of the tile.
        icon->GetRectTransform()->SetOffsetMin({0.0f, 60.0f});
        K::AddOutline(icon, K::InkColor, 3.0f);
        Ref<Engine::Text> caption = K::MakeLabel("Caption", face->GetTransform(), tile.caption, 30, Color::White(),
                                                 Engine::TextAnchor::LowerCenter);
        caption->GetRectTransform()->SetOffsetMin({0.0f, 26.0f});
        K::AddOutline(caption, K::InkColor, 2.0f);
        Ref<Engine::Button> button = rim->GetGameObject()->AddComponent<Engine::Button>();
        button->targetGraphic = rim;
        // Writes through the entry's member pointer, so each button lands in its own field of the
        // controller.
        menu.*tile.button = button;
    }
}

void BuildFooter(const Ref<Engine::Transform>& root)
{
    Ref<Engine::RectTransform> rect = K::MakeRect("Version", root);
    K::Pin(rect, K::BottomCentre, {0.0f, 24.0f}, {600.0f, 40.0f});
    Ref<Engine::Text> label = K::MakeLabel("Text", rect, "v" + Engine::Application::Version(), 24, K::SoftText);
    // The label is made in the soft text colour and then given the same colour at half opacity, so
    // the version stays in the background.
    label->color = Color(K::SoftText.r, K::SoftText.g, K::SoftText.b, 0.5f);
}

} // namespace

// The sections write to different controller fields and read none set by another section, so they
// do not depend on each other's order. Their places come from the constants above.
void MenuMainLayout::Build(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    BuildTopBar(root, menu);
    BuildTitle(root);
    BuildReelRack(root);
    BuildScore(root, menu);
    BuildPlayButton(root, menu);
    BuildTiles(root, menu);
    BuildFooter(root);
}

} // namespace Kelvaro::Scenes
