/*
 * Builds the leaderboard modal and wires its parts straight into a controller created here. The
 * parts are stacked by fixed offsets: tabs, filter row and list from the top, and the player's
 * banner from the bottom, with the list's height worked out from what remains. The list starts
 * without rows; the controller receives the content root and a pointer to BuildRow, so it can make
 * rows without knowing how they are laid out. The controller has to exist before the parts are
 * built, because each part writes its references into it.
 */
#include "Scenes/Menu/MenuLeaderboardLayout.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/ContentSizeFitter.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/RectMask2D.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/ScrollRect.h"
#include "Engine/UI/Text.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Scenes/Kits/LayoutKit.h"
#include "Scenes/Kits/MenuLayoutKit.h"
#include "UI/Menu/LeaderboardController.h"

#include <array>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using K = LayoutKit;
using M = MenuLayoutKit;
using UI::LeaderboardController;

// Centred, it ends above the banner strip at the bottom of the screen.
constexpr Vector2 PanelSize{980.0f, 1580.0f};
constexpr float Inset = 36.0f;
// The usable width is 980 - 72 = 908. Tabs, filter row, list and banner all derive their widths
// from it, so their outer edges line up.
constexpr float InnerWidth = PanelSize.x - 2.0f * Inset;
constexpr float TabsY = -150.0f;
constexpr float TabHeight = 92.0f;
constexpr float TabGap = 14.0f;
constexpr float FilterY = -262.0f;
constexpr Vector2 ToggleSize{270.0f, 76.0f};
constexpr float ListTop = -360.0f;
constexpr float BannerHeight = 124.0f;
constexpr float BannerBottom = 40.0f;
// The list must stop above the banner: 40 below it, 124 for the banner itself and 24 of clearance
// make 188.
constexpr float ListBottom = BannerBottom + BannerHeight + 24.0f;
constexpr float RowGap = 8.0f;
constexpr float RankWidth = 64.0f;
constexpr float RankLeft = 6.0f;
constexpr float NameLeft = 78.0f;
// Equals ScoreWidth plus ScoreRight, so a name ends exactly where the score's band begins. On the
// left, the rank's band ends at 6 + 64 = 70, 8 units before NameLeft.
constexpr float NameRight = 160.0f;
constexpr float ScoreWidth = 150.0f;
constexpr float ScoreRight = 10.0f;
constexpr int RankFontSize = 28;
constexpr int EntryFontSize = 26;
constexpr int NameMinFontSize = 14;

constexpr Color ListWell{0.05f, 0.03f, 0.13f, 1.0f};
constexpr Color ToggleFace{0.22f, 0.16f, 0.42f, 1.0f};
constexpr Color BannerFace{0.34f, 0.24f, 0.10f, 1.0f};

// Describes one tab. The member pointers say which controller fields receive the button and its
// image, which lets one loop fill different fields.
struct TabSpec {
    const char* name;
    const char* label;
    Ref<Engine::Button> LeaderboardController::* button;
    Ref<Engine::Image> LeaderboardController::* image;
};

void BuildTabs(const Ref<Engine::RectTransform>& face, LeaderboardController& board)
{
    const std::array<TabSpec, 3> tabs{{
        {"TabAllTime", "ALL-TIME", &LeaderboardController::tabAllTimeBtn, &LeaderboardController::tabAllTimeImg},
        {"TabLifetime", "LIFETIME", &LeaderboardController::tabLifetimeBtn, &LeaderboardController::tabLifetimeImg},
        {"TabLevels", "LEVELS", &LeaderboardController::tabLevelsBtn, &LeaderboardController::tabLevelsImg},
    }};
    // Two gaps are taken off before dividing: (908 - 28) / 3 is about 293.3 for each tab.
    const float width = (InnerWidth - TabGap * (tabs.size() - 1)) / tabs.size();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        // Offsets run from the panel's centre line to each tab's centre, so the first is -454 +
        // 146.7 = -307.3, the second 0 and the third 307.3.
        const float x = -InnerWidth * 0.5f + width * 0.5f + i * (width + TabGap);
        // The tabs start with the inactive colour, none of them marked as selected. The image is
        // stored beside the button so that the controller can recolour it.
        const M::LabelledButton tab = M::MakeButton(tabs[i].name, face, K::TopCentre, {x, TabsY}, {width, TabHeight},
                                                    LeaderboardController::TabInactive, tabs[i].label, Color::White(), 34);
        K::AddOutline(tab.label, K::InkColor, 2.0f);
        board.*tabs[i].button = tab.button;
        board.*tabs[i].image = tab.button->GetGameObject()->GetComponent<Engine::Image>();
    }
}

void BuildFilterRow(const Ref<Engine::RectTransform>& face, LeaderboardController& board)
{
    // The caption's width leaves out the toggle and a gap, 908 - 270 - 24 = 614, so the two do not
    // meet. Its reference is kept because the text is meant to change with the filter.
    Engine::Ref<Engine::Text> caption =
        M::MakeBody("Caption", face, K::TopLeft, {Inset + 8.0f, FilterY}, {InnerWidth - ToggleSize.x - 24.0f, ToggleSize.y},
                    LeaderboardController::PlayersCaption, 30, K::SoftText);
    caption->alignment = Engine::TextAnchor::MiddleLeft;
    caption->fontStyle = Engine::FontStyle::Bold;
    board.listCaption = caption;
    const M::LabelledButton toggle = M::MakeButton("FriendsToggle", face, K::TopRight, {-Inset, FilterY}, ToggleSize, ToggleFace,
                                                   LeaderboardController::FriendsLabel, K::GoldText, 30);
    board.friendsToggle = toggle.button;
    board.friendsToggleLabel = toggle.label;
}

void BuildList(const Ref<Engine::RectTransform>& face, LeaderboardController& board)
{
    // ListTop is negative, so adding it removes the space above the list: 1580 - 10 - 360 - 188 =
    // 1022. The extra 10 widens the clearance over the banner from 24 to 34.
    const float height = PanelSize.y - 10.0f + ListTop - ListBottom;
    Ref<Engine::Image> well = K::MakePanel("List", face, K::TopCentre, {0.0f, ListTop}, {InnerWidth, height}, 28.0f, ListWell, true);
    const Ref<Engine::Transform> list = well->GetTransform();
    // Clips the rows to the well; without it, scrolled rows would be drawn over the filter row and
    // the banner.
    well->GetGameObject()->AddComponent<Engine::RectMask2D>();
    Ref<Engine::RectTransform> content = K::MakeRect("Content", list);
    // Anchors along the well's top edge and a pivot at the top make the content as wide as the
    // well and let it grow downwards, so the first row stays at the top as rows are added.
    content->SetAnchorMin({0.0f, 1.0f});
    content->SetAnchorMax({1.0f, 1.0f});
    content->SetPivot({0.5f, 1.0f});
    content->SetSizeDelta({0.0f, 0.0f});
    Ref<Engine::VerticalLayoutGroup> stack = content->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
    stack->spacing = RowGap;
    stack->padding = {12.0f, 12.0f, 12.0f, 12.0f};
    // Keeps spare height from being shared out among the rows, so a short list does not stretch
    // them.
    stack->childForceExpandHeight = false;
    Ref<Engine::ContentSizeFitter> fitter = content->GetGameObject()->AddComponent<Engine::ContentSizeFitter>();
    // The content takes its height from the stacked rows. The scroll view needs this to know how
    // far it can move.
    fitter->verticalFit = Engine::ContentSizeFitter::FitMode::PreferredSize;
    Ref<Engine::ScrollRect> scroll = well->GetGameObject()->AddComponent<Engine::ScrollRect>();
    scroll->viewport = well->GetRectTransform();
    scroll->content = content;
    board.contentRoot = content;
    board.buildRow = MenuLeaderboardLayout::BuildRow;

    // This line and the spinner are children of the well and not of the content, so they neither
    // scroll nor get stacked as rows. Both start hidden.
    Ref<Engine::Text> empty = M::MakeBody("EmptyState", list, K::Centre, {0.0f, 0.0f}, {InnerWidth - 120.0f, 200.0f}, "", 36, K::SoftText);
    empty->GetRectTransform()->SetPivot(K::Centre);
    empty->fontStyle = Engine::FontStyle::Bold;
    board.emptyStateText = empty;
    empty->GetGameObject()->SetActive(false);
    board.loadingSpinner = M::MakeSpinner("LoadingSpinner", list, {0.0f, 30.0f}, "LOADING…")->GetGameObject();
    board.loadingSpinner->SetActive(false);
}

void BuildBanner(const Ref<Engine::RectTransform>& face, LeaderboardController& board)
{
    Ref<Engine::Image> rim = K::MakePanel("MyPlace", face, K::BottomCentre, {0.0f, BannerBottom}, {InnerWidth, BannerHeight},
                                          BannerHeight * 0.5f, K::ModalRim);
    // The plate is 8 units smaller each way and its radius 4 smaller, which leaves an even rim of
    // 4 around it.
    Ref<Engine::Image> plate = K::MakePanel("Plate", rim->GetTransform(), K::Centre, {0.0f, 0.0f},
                                            {InnerWidth - 8.0f, BannerHeight - 8.0f}, BannerHeight * 0.5f - 4.0f, BannerFace);
    plate->GetRectTransform()->SetPivot(K::Centre);
    const Ref<Engine::Transform> inside = plate->GetTransform();
    Ref<Engine::Text> caption = K::MakeLabel("Caption", inside, "YOUR PLACE", 22, K::SoftText, Engine::TextAnchor::UpperCenter);
    caption->GetRectTransform()->SetOffsetMax({0.0f, -8.0f});
    board.myBannerRank = K::MakeLabel("Rank", inside, "", 40, K::GoldText, Engine::TextAnchor::MiddleLeft);
    board.myBannerRank->GetRectTransform()->SetOffsetMin({40.0f, 0.0f});
    board.myBannerName = K::MakeLabel("Name", inside, "", 36, LeaderboardController::MeText);
    // Lowering both the bottom and the top edge by 14 moves the name down, clear of the caption,
    // without changing its height. The sides keep 200 and 220 units free for rank and score.
    board.myBannerName->GetRectTransform()->SetOffsetMin({200.0f, -14.0f});
    board.myBannerName->GetRectTransform()->SetOffsetMax({-220.0f, -14.0f});
    board.myBannerScore = K::MakeLabel("Score", inside, "", 40, Color::White(), Engine::TextAnchor::MiddleRight);
    board.myBannerScore->GetRectTransform()->SetOffsetMax({-40.0f, 0.0f});
    for (const Ref<Engine::Text>& text : {board.myBannerRank, board.myBannerName, board.myBannerScore}) {
        K::AddOutline(text, K::InkColor, 2.0f);
    }
    board.myBannerRoot = rim->GetGameObject();
    // Hidden until there is a place to show. The root stored is the rim, so switching it takes the
    // plate and labels along.
    board.myBannerRoot->SetActive(false);
}

// A label on a row, in the row's outline; the controller gives it its colour.
Ref<Engine::Text> MakeRowLabel(const std::string& name, const Ref<Engine::Transform>& row, int fontSize, Engine::TextAnchor alignment)
{
    Ref<Engine::Text> label = K::MakeLabel(name, row, "", fontSize, Color::White(), alignment);
    K::AddOutline(label, LeaderboardController::OutlineColor, 2.0f);
    return label;
}

// A band of the row's full height, `width` wide, at its left or right end.
void PinToRowEnd(const Ref<Engine::RectTransform>& rect, float end, float width, float inset)
{
    rect->SetAnchorMin({end, 0.0f});
    rect->SetAnchorMax({end, 1.0f});
    rect->SetPivot({end, 0.5f});
    rect->SetSizeDelta({width, 0.0f});
    // `end` is 0 for left or 1 for right and serves as anchor and pivot alike, so the inset must
    // change sign to point inwards. The score, with end 1, width 150 and inset 10, covers the band
    // from 160 to 10 units before the right edge.
    rect->SetAnchoredPosition({end == 0.0f ? inset : -inset, 0.0f});
}

} // namespace

// The labels come back empty and in a neutral colour, for the caller to fill. As a static function
// without access to the board, it can be called for any number of rows.
UI::LeaderboardController::RowParts MenuLeaderboardLayout::BuildRow(const Ref<Engine::Transform>& list, const std::string& name)
{
    constexpr float Height = LeaderboardController::RowHeight;
    Ref<Engine::Image> background = K::MakeImage(name, list, nullptr, LeaderboardController::RowDefault, true);
    const Ref<Engine::RectTransform> rect = background->GetRectTransform();
    rect->SetAnchorMin(K::TopLeft);
    rect->SetAnchorMax(K::TopRight);
    rect->SetPivot(K::TopCentre);
    rect->SetSizeDelta({0.0f, Height});
    Ref<Engine::LayoutElement> layout = background->GetGameObject()->AddComponent<Engine::LayoutElement>();
    // The list's stack takes the row's height from this element, so it must agree with the height
    // set on the rect above.
    layout->preferredHeight = Height;
    layout->preferredWidth = -1.0f;

    Ref<Engine::Text> rank = MakeRowLabel("Rank", rect, RankFontSize, Engine::TextAnchor::MiddleCenter);
    PinToRowEnd(rank->GetRectTransform(), 0.0f, RankWidth, RankLeft);
    Ref<Engine::Text> entry = MakeRowLabel("Name", rect, EntryFontSize, Engine::TextAnchor::MiddleLeft);
    entry->GetRectTransform()->SetOffsetMin({NameLeft, 0.0f});
    entry->GetRectTransform()->SetOffsetMax({-NameRight, 0.0f});
    // Has to come before the overflow mode is set below, so that the wrapping chosen there is what
    // remains.
    K::FitOnOneLine(entry, NameMinFontSize);
    // Unlike the kit's one-line labels, a name may wrap while best fit sizes it.
    entry->horizontalOverflow = Engine::HorizontalWrapMode::Wrap;
    Ref<Engine::Text> score = MakeRowLabel("Score", rect, EntryFontSize, Engine::TextAnchor::MiddleRight);
    PinToRowEnd(score->GetRectTransform(), 1.0f, ScoreWidth, ScoreRight);
    return {background, rank, entry, score};
}

MenuLeaderboardLayout::Built MenuLeaderboardLayout::Build(const Ref<Engine::Transform>& root)
{
    // The controller sits on an object of its own and not under the modal, so hiding the modal
    // does not deactivate it.
    Ref<LeaderboardController> board = Engine::GameObject::Create("LeaderboardController")->AddComponent<LeaderboardController>();
    Ref<Engine::RectTransform> face = M::MakeModal("LeaderboardModal", root, PanelSize, "LEADERBOARD");
    BuildTabs(face, *board);
    BuildFilterRow(face, *board);
    BuildList(face, *board);
    BuildBanner(face, *board);
    // The modal and close button start empty and are passed by name to FinishPanel, so the result
    // must not be returned before that call.
    Built built{{}, {}, board};
    M::FinishPanel(face, built.modal, built.closeButton);
    return built;
}

} // namespace Kelvaro::Scenes
