/*
 * Builds three hidden daily modals, for quests, the mystery box and the login streak, and stores
 * the parts that change at run time in the given MenuDailyPanels. Each builder makes a titled
 * face, fills it, and ends with FinishPanel, which sets the modal and its close button. Repeated
 * parts go into parallel lists, where one index stands for the same day or quest in every list, so
 * the order of building matters. Positions are worked out from the cell and row sizes at the top.
 */
#include "Scenes/Menu/MenuDailyLayout.h"

#include "Effects/Progression/DailyLoginManager.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/Kits/LayoutKit.h"
#include "Scenes/Kits/MenuLayoutKit.h"
#include "UI/GeneratedSprites.h"
#include "UI/Menu/MenuDailyPanels.h"
#include "UI/Menu/SpentButton.h"

#include <string>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using K = LayoutKit;
using M = MenuLayoutKit;

constexpr Vector2 DayCell{190.0f, 220.0f};
constexpr float DayGap = 16.0f;
constexpr Vector2 QuestRow{820.0f, 200.0f};
constexpr float QuestGap = 20.0f;
constexpr Vector2 ClaimSize{190.0f, 84.0f};
constexpr Color BoxColor{0.86f, 0.22f, 0.55f, 1.0f};
constexpr Color BoxShade{0.62f, 0.12f, 0.40f, 1.0f};
constexpr Color RibbonColor{1.0f, 0.84f, 0.30f, 1.0f};
constexpr Color TrackColor{0.04f, 0.02f, 0.10f, 1.0f};
constexpr Color FillColor{0.40f, 0.62f, 1.0f, 1.0f};

// The picture of a day's reward: a coin, a gem, or the week's chest.
void MakeDayIcon(const Ref<Engine::Transform>& cell, const Effects::DailyLoginManager::DayReward& reward)
{
    // Tokens win over gems, and gems over coins: a reward with both tokens and gems shows the
    // gift, and one with neither shows the coin.
    const bool mega = reward.tokens > 0;
    const char* symbol = mega ? "🎁" : reward.gems > 0 ? "◆" : "¢";
    const Color color = mega ? Color::White() : reward.gems > 0 ? K::GemColor : K::CoinColor;
    Ref<Engine::Image> disc = K::MakePanel("Icon", cell, K::Centre, {0.0f, 4.0f}, {92.0f, 92.0f}, 46.0f,
                                           Color(0.0f, 0.0f, 0.0f, 0.28f));
    disc->GetRectTransform()->SetPivot(K::Centre);
    Ref<Engine::Text> glyph = K::MakeLabel("Symbol", disc->GetTransform(), symbol, mega ? 64 : 56, color);
    K::AddOutline(glyph, K::InkColor, 2.0f);
}

// The index counts from 0 and must be a valid place in Rewards; the name and label show it plus
// one. Each call adds one entry to each of the three day lists, so cells have to be built in day
// order for entry i to be day i + 1. The position is that of the cell's upper left corner.
void BuildDayCell(const Ref<Engine::Transform>& face, UI::MenuDailyPanels& daily, int index, Vector2 position, float width)
{
    const Effects::DailyLoginManager::DayReward& reward = Effects::DailyLoginManager::Rewards[static_cast<std::size_t>(index)];
    Ref<Engine::Image> cell = K::MakePanel("Day" + std::to_string(index + 1), face, K::TopLeft, position, {width, DayCell.y},
                                           30.0f, UI::MenuDailyPanels::TintLaterDay);
    daily.dailyDayBackgrounds.push_back(cell);
    Ref<Engine::Text> label = K::MakeLabel("Label", cell->GetTransform(), "DAY " + std::to_string(index + 1), 30,
                                           Color::White(), Engine::TextAnchor::UpperCenter);
    // The label fills the cell, so moving its top edge down by 14 keeps the text off the rim. The
    // reward text below does the same with its bottom edge.
    label->GetRectTransform()->SetOffsetMax({0.0f, -14.0f});
    K::AddOutline(label, K::InkColor, 2.0f);
    daily.dailyDayLabels.push_back(label);
    MakeDayIcon(cell->GetTransform(), reward);
    Ref<Engine::Text> amount = K::MakeLabel("Reward", cell->GetTransform(), reward.label, 28, Color::White(),
                                            Engine::TextAnchor::LowerCenter);
    amount->GetRectTransform()->SetOffsetMin({0.0f, 16.0f});
    K::AddOutline(amount, K::InkColor, 2.0f);
    daily.dailyDayRewards.push_back(amount);
}

// Spent for the day, the button's label reads in a light ink on its dimmed face.
void AddSpentLook(const M::LabelledButton& button, Color ink)
{
    // The look sits on the button's own object. Both callers pass the ink the button was made
    // with, and a change to one of the two should be made to the other.
    Ref<UI::SpentButton> look = button.button->GetGameObject()->AddComponent<UI::SpentButton>();
    look->label = button.label;
    look->ink = ink;
}

void BuildStreak(const Ref<Engine::Transform>& root, UI::MenuDailyPanels& daily)
{
    Ref<Engine::RectTransform> face = M::MakePanelFace("DailyStreakModal", root, 940.0f, "DAILY REWARD");
    M::MakeBody("Subtitle", face, K::TopCentre, {0.0f, -128.0f}, {800.0f, 50.0f}, "Come back every day for bigger rewards!",
                30, K::SoftText);
    // Four cells and three gaps: 4 * 190 + 3 * 16 = 808.
    const float rowWidth = 4.0f * DayCell.x + 3.0f * DayGap;
    // Comes to (920 - 10 - 808) / 2 = 51, so the columns start at 51, 257, 463 and 669.
    const float left = (M::ModalWidth - 10.0f - rowWidth) * 0.5f;
    for (int i = 0; i < 4; ++i) {
        BuildDayCell(face, daily, i, {left + i * (DayCell.x + DayGap), -200.0f}, DayCell.x);
    }
    const float secondRow = -200.0f - DayCell.y - DayGap;
    // Taking 4 off the index starts the columns again, which puts days 5 and 6 under days 1 and 2.
    for (int i = 4; i < 6; ++i) {
        BuildDayCell(face, daily, i, {left + (i - 4) * (DayCell.x + DayGap), secondRow}, DayCell.x);
    }
    // The seventh day takes the last two columns and the gap between them: 396 wide from 463, it
    // ends at 859, level with the end of the first row.
    BuildDayCell(face, daily, 6, {left + 2.0f * (DayCell.x + DayGap), secondRow}, 2.0f * DayCell.x + DayGap);
    const M::LabelledButton claim = M::MakeButton("ClaimButton", face, K::BottomCentre, {0.0f, 50.0f}, {560.0f, 130.0f},
                                                  K::GreenFace, "CLAIM", K::GreenInk, 48);
    AddSpentLook(claim, K::GreenInk);
    daily.dailyClaimButton = claim.button;
    daily.dailyClaimLabel = claim.label;
    // This comes last because it hides the modal and adds the close button over everything made
    // before it.
    M::FinishPanel(face, daily.dailyStreakModal, daily.dailyCloseButton);
}

// A wrapped gift box with a question mark; opened, its lid rises and the mark turns to a tick.
void BuildGiftBox(const Ref<Engine::Transform>& face, UI::MenuDailyPanels& daily)
{
    Ref<Engine::RectTransform> box = K::MakeRect("GiftBox", face);
    // The parts are measured from the bottom centre of this square, so the box can be moved as
    // one. They are made from back to front.
    K::Pin(box, K::TopCentre, {0.0f, -150.0f}, {300.0f, 300.0f});
    K::MakePanel("Body", box, K::BottomCentre, {0.0f, 0.0f}, {250.0f, 190.0f}, 22.0f, BoxShade);
    // Smaller than the body and raised by 8, the front leaves a darker rim of 7 at the sides, 8
    // below and 6 above.
    K::MakePanel("Front", box, K::BottomCentre, {0.0f, 8.0f}, {236.0f, 176.0f}, 20.0f, BoxColor);
    K::MakePanel("RibbonDown", box, K::BottomCentre, {0.0f, 0.0f}, {48.0f, 178.0f}, 8.0f, RibbonColor);
    // The bow rides on the lid, so an opened box lifts both.
    Ref<Engine::Image> lid = K::MakePanel("Lid", box, K::BottomCentre, {0.0f, 178.0f}, {290.0f, 70.0f}, 18.0f, BoxColor);
    const Ref<Engine::Transform> lidTransform = lid->GetTransform();
    K::MakePanel("RibbonLid", lidTransform, K::BottomCentre, {0.0f, 0.0f}, {48.0f, 70.0f}, 8.0f, RibbonColor);
    // The loops reach from 4 to 84 on either side of the middle. Their lower edge at 58 sinks 12
    // into the lid, which is 70 high, so the bow looks tied on.
    K::MakePanel("LoopLeft", lidTransform, K::BottomCentre, {-44.0f, 58.0f}, {80.0f, 56.0f}, 28.0f, RibbonColor);
    K::MakePanel("LoopRight", lidTransform, K::BottomCentre, {44.0f, 58.0f}, {80.0f, 56.0f}, 28.0f, RibbonColor);
    daily.mysteryBoxLid = lid->GetRectTransform();
    // Read back only after the lid has been pinned, so it holds the closed place, {0, 178}.
    daily.mysteryBoxLidClosedAt = daily.mysteryBoxLid->AnchoredPosition();
    Ref<Engine::RectTransform> mark = K::MakeRect("Mark", box);
    // The mark belongs to the box and not to the lid, so it stays put when the lid rises. It
    // covers 20 to 170, just under the lid's lower edge at 178.
    K::Pin(mark, K::BottomCentre, {0.0f, 20.0f}, {236.0f, 150.0f});
    Ref<Engine::Text> question = K::MakeLabel("Text", mark, "?", 110, Color::White());
    K::AddOutline(question, K::InkColor, 4.0f);
    daily.mysteryBoxMark = question;
}

void BuildMystery(const Ref<Engine::Transform>& root, UI::MenuDailyPanels& daily)
{
    Ref<Engine::RectTransform> face = M::MakePanelFace("MysteryModal", root, 860.0f, "MYSTERY BOX");
    BuildGiftBox(face, daily);
    // The gift box ends 450 below the top and the open button starts at 680, so this text at 490
    // to 610 fits between them.
    daily.mysteryRewardText = M::MakeBody("RewardText", face, K::TopCentre, {0.0f, -490.0f}, {800.0f, 120.0f},
                                         "Tap to roll a random reward!", 38, Color::White());
    daily.mysteryRewardText->fontStyle = Engine::FontStyle::Bold;
    const M::LabelledButton open = M::MakeButton("OpenButton", face, K::BottomCentre, {0.0f, 50.0f}, {520.0f, 130.0f},
                                                 K::OrangeFace, "OPEN BOX", K::OrangeInk, 50);
    AddSpentLook(open, K::OrangeInk);
    daily.mysteryOpenButton = open.button;
    daily.mysteryOpenLabel = open.label;
    M::FinishPanel(face, daily.mysteryModal, daily.mysteryCloseButton);
}

// Adds one entry to each of the five quest lists, so a row's label, bar, progress and claim button
// share an index.
void BuildQuestRow(const Ref<Engine::Transform>& face, UI::MenuDailyPanels& daily, int index)
{
    // Rows go down from under the title in steps of 220: -150, -370, -590.
    const float y = -150.0f - index * (QuestRow.y + QuestGap);
    Ref<Engine::Image> row = K::MakePanel("Quest" + std::to_string(index + 1), face, K::TopCentre, {0.0f, y}, QuestRow, 34.0f,
                                          K::RowFace);
    const Ref<Engine::Transform> rowRoot = row->GetTransform();
    // The label is 820 - 190 - 90 = 540 wide and ends at 570, short of the claim button, which
    // starts at 606.
    Ref<Engine::Text> label = M::MakeBody("Label", rowRoot, K::TopLeft, {30.0f, -16.0f},
                                          {QuestRow.x - ClaimSize.x - 90.0f, 110.0f}, "—", 32, Color::White());
    label->alignment = Engine::TextAnchor::MiddleLeft;
    label->fontStyle = Engine::FontStyle::Bold;
    daily.questLabels.push_back(label);
    // The track is 380 wide and ends at 410; the progress text starts at 420, and its box ends at
    // 580, before the claim button.
    const Vector2 trackSize{QuestRow.x - ClaimSize.x - 250.0f, 26.0f};
    Ref<Engine::Image> track = K::MakePanel("Track", rowRoot, K::BottomLeft, {30.0f, 30.0f}, trackSize, trackSize.y * 0.5f,
                                            TrackColor);
    // The fill uses MakeImage and not MakePanel because it is not pinned at a fixed size; its
    // sprite is made for the full track.
    Ref<Engine::Image> fill = K::MakeImage("Fill", track->GetTransform(),
                                           UI::GeneratedSprites::RoundedPanel(trackSize, trackSize.y * 0.5f), FillColor);
    K::Band(fill->GetRectTransform(), {0.0f, 0.0f}, {0.0f, 1.0f});
    daily.questFillBars.push_back(fill);
    Ref<Engine::Text> progress = M::MakeBody("Progress", rowRoot, K::BottomLeft, {40.0f + trackSize.x, 18.0f}, {160.0f, 50.0f},
                                             "", 28, K::GoldText);
    progress->horizontalOverflow = Engine::HorizontalWrapMode::Overflow;
    progress->fontStyle = Engine::FontStyle::Bold;
    daily.questProgress.push_back(progress);
    const M::LabelledButton claim = M::MakeButton("ClaimButton", rowRoot, K::MiddleRight, {-24.0f, 0.0f}, ClaimSize,
                                                  K::GreenFace, "...", K::GreenInk, 34);
    daily.questClaimButtons.push_back(claim.button);
    daily.questClaimLabels.push_back(claim.label);
}

void BuildQuests(const Ref<Engine::Transform>& root, UI::MenuDailyPanels& daily)
{
    // The height follows the number of rows: three would give 150 + 3 * 220 + 40 = 850. The last
    // row's gap and the 40 leave 60 below it.
    const float height = 150.0f + UI::MenuDailyPanels::QuestRows * (QuestRow.y + QuestGap) + 40.0f;
    Ref<Engine::RectTransform> face = M::MakePanelFace("QuestsModal", root, height, "DAILY QUESTS");
    for (int i = 0; i < UI::MenuDailyPanels::QuestRows; ++i) {
        BuildQuestRow(face, daily, i);
    }
    M::FinishPanel(face, daily.questsModal, daily.questsCloseButton);
}

} // namespace

// Meant to run once for a given set of panels: the lists are added to and not emptied, so a second
// run would put new entries after the old ones.
void MenuDailyLayout::Build(const Ref<Engine::Transform>& root, UI::MenuDailyPanels& daily)
{
    BuildQuests(root, daily);
    BuildMystery(root, daily);
    BuildStreak(root, daily);
}

} // namespace Kelvaro::Scenes
