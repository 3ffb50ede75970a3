/*
 * Builds the rewards modal in one pass: Build works out the panel's height from the card count,
 * places the balance line, the watch-a-video row and the cards from top to bottom, and ends by
 * handing the face to FinishPanel. The helpers keep no state of their own and store the widgets
 * they make in the MenuController passed down to them. Per-card widgets are appended to parallel
 * lists, so a card's index in those lists is its build order. Captions that depend on data start
 * out empty.
 */
#include "Scenes/Menu/MenuRewardsLayout.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/Kits/LayoutKit.h"
#include "Scenes/Kits/MenuLayoutKit.h"
#include "UI/Menu/MenuController.h"
#include "UI/Menu/MenuSprites.h"

#include <string>

namespace Kelvaro::Scenes {

namespace {

using Engine::Color;
using Engine::Ref;
using Engine::Vector2;
using K = LayoutKit;
using M = MenuLayoutKit;
using UI::MenuSprites;

constexpr float PanelWidth = 940.0f;
constexpr float ContentWidth = 860.0f;
// The blocks are placed by hand, measured down from the top of the face: the balance covers -150
// to -242, the watch row -262 to -378, and the cards start at -410. Making one block taller means
// moving the ones below it as well.
constexpr float BalanceY = -150.0f;
constexpr float BalanceHeight = 92.0f;
constexpr float WatchAdY = -262.0f;
constexpr float WatchAdHeight = 116.0f;
constexpr float WatchAdPadding = 56.0f;
constexpr float CardsTop = -410.0f;
constexpr float CardHeight = 176.0f;
constexpr float CardGap = 16.0f;
constexpr float CardInset = 20.0f;
constexpr float FootnoteHeight = 70.0f;
constexpr float BottomMargin = 30.0f;
constexpr Color BrandBackground{0.22f, 0.16f, 0.42f, 1.0f};

void BuildBalance(const Ref<Engine::RectTransform>& face, UI::MenuController& menu)
{
    Ref<Engine::Image> plate = K::MakePlate("Balance", face, K::TopCentre, {0.0f, BalanceY}, {ContentWidth, BalanceHeight});
    Ref<Engine::Image> mark = K::MakeImage("Token", plate->GetTransform(), MenuSprites::TokenIcon(), Color::White());
    K::Pin(mark->GetRectTransform(), K::MiddleLeft, {18.0f, 0.0f}, {MenuSprites::IconSize, MenuSprites::IconSize});
    Ref<Engine::Text> line = K::MakeLabel("Text", plate->GetTransform(), "", 36, Color::White());
    // The same inset is used on both sides, although the mark is only on the left, so the line
    // stays centred on the plate. The mark starts at 18, which leaves a gap of 12 before the text.
    line->GetRectTransform()->SetOffsetMin({MenuSprites::IconSize + 30.0f, 0.0f});
    line->GetRectTransform()->SetOffsetMax({-(MenuSprites::IconSize + 30.0f), 0.0f});
    K::AddOutline(line, K::InkColor, 2.0f);
    menu.rewards.rewardsTokenBalanceText = line;
}

void BuildWatchAdRow(const Ref<Engine::RectTransform>& face, UI::MenuController& menu)
{
    const M::LabelledButton row = M::MakeButton("WatchAdButton", face, K::TopCentre, {0.0f, WatchAdY}, {ContentWidth, WatchAdHeight},
                                                K::GreenFace, "", K::GreenInk, 34);
    // The long idle caption shrinks to fit; the symbol font's ▶ draws a little wider than it measures.
    row.label->GetRectTransform()->SetOffsetMin({WatchAdPadding, 0.0f});
    row.label->GetRectTransform()->SetOffsetMax({-WatchAdPadding, 0.0f});
    menu.watchAd.rewardsWatchAdButton = row.button;
    menu.watchAd.rewardsWatchAdLabel = row.label;
}

// The face value: the picture, and over it the text the controller shows when there is no picture.
void BuildValue(const Ref<Engine::Transform>& card, UI::MenuController& menu)
{
    // The picture and the text rect share one size and position, so whichever is shown fills the
    // same place.
    const Vector2 size{MenuSprites::GiftCardWidth, MenuSprites::GiftCardHeight};
    Ref<Engine::Image> picture = K::MakeImage("ValuePicture", card, nullptr, Color::White());
    K::Pin(picture->GetRectTransform(), K::MiddleLeft, {CardInset, 0.0f}, size);
    Ref<Engine::RectTransform> valueRect = K::MakeRect("Value", card);
    K::Pin(valueRect, K::MiddleLeft, {CardInset, 0.0f}, size);
    Ref<Engine::Text> value = K::MakeLabel("Text", valueRect, "", 64, K::GoldText);
    K::AddOutline(value, K::InkColor, 3.0f);
    // Only the label's own object is switched off. Its parent rect stays active, so activating the
    // label again is enough to show it.
    value->GetGameObject()->SetActive(false);
    menu.rewards.rewardCardValueImages.push_back(picture);
    menu.rewards.rewardCardValueLabels.push_back(value);
}

// The brand line over the token cost, between the picture and the button.
void BuildDetails(const Ref<Engine::Transform>& card, UI::MenuController& menu)
{
    // The column starts 20 after the picture's right edge (inset, picture, inset) and ends 20
    // before the redeem picture, because CardInset is taken twice on each side. With ContentWidth
    // at 860 that leaves 780 minus the widths of the gift card and the redeem picture, so widening
    // either one narrows the brand and cost lines.
    const float left = CardInset * 2.0f + MenuSprites::GiftCardWidth;
    const float width = ContentWidth - left - CardInset * 2.0f - MenuSprites::RedeemWidth;
    Ref<Engine::Image> brandBg = K::MakePanel("Brand", card, K::TopLeft, {left, -30.0f}, {width, 50.0f}, 25.0f, BrandBackground);
    Ref<Engine::Text> brand = K::MakeLabel("Text", brandBg->GetTransform(), "", 26, K::SoftText);
    K::FitOnOneLine(brand, 18);
    Ref<Engine::RectTransform> cost = K::MakeRect("Cost", card);
    K::Pin(cost, K::BottomLeft, {left, 28.0f}, {width, 64.0f});
    Ref<Engine::Image> mark = K::MakeImage("Token", cost, MenuSprites::TokenIcon(), Color::White());
    K::Pin(mark->GetRectTransform(), K::MiddleLeft, {0.0f, 0.0f}, {48.0f, 48.0f});
    Ref<Engine::Text> amount = K::MakeLabel("Amount", cost, "", 40, K::GoldText, Engine::TextAnchor::MiddleLeft);
    amount->GetRectTransform()->SetOffsetMin({60.0f, 0.0f});
    K::AddOutline(amount, K::InkColor, 2.0f);
    K::FitOnOneLine(amount, 28);
    menu.rewards.rewardCardBrandBgs.push_back(brandBg);
    menu.rewards.rewardCardBrandLabels.push_back(brand);
    menu.rewards.rewardCardCostLabels.push_back(amount);
}

// A card is one button: a tap anywhere on it asks for that tier.
void BuildCard(const Ref<Engine::RectTransform>& face, UI::MenuController& menu, int index)
{
    // Each card steps down by its height plus the gap, 192 in all: card 0 is at -410, card 1 at
    // -602 and card 4 at -1178.
    const float y = CardsTop - static_cast<float>(index) * (CardHeight + CardGap);
    Ref<Engine::Image> rim = K::MakePanel("Card" + std::to_string(index + 1), face, K::TopCentre, {0.0f, y},
                                          {ContentWidth, CardHeight}, 36.0f, K::PlateRim, true);
    // A panel 6 smaller in each direction leaves a rim 3 wide showing all round, and the radius
    // drops by the same 3, from 36 to 33, so the corners stay concentric.
    Ref<Engine::Image> inner = K::MakePanel("Face", rim->GetTransform(), K::Centre, {0.0f, 0.0f},
                                            {ContentWidth - 6.0f, CardHeight - 6.0f}, 33.0f, K::RowFace);
    inner->GetRectTransform()->SetPivot(K::Centre);
    // The contents hang from the rim rather than the inner face, so their offsets count from the
    // card's outer edge.
    const Ref<Engine::Transform> card = rim->GetTransform();
    BuildValue(card, menu);
    BuildDetails(card, menu);
    Ref<Engine::Image> action = K::MakeImage("Redeem", card, MenuSprites::RedeemButton(), Color::White());
    K::Pin(action->GetRectTransform(), K::MiddleRight, {-CardInset, 0.0f}, {MenuSprites::RedeemWidth, MenuSprites::RedeemHeight});
    menu.rewards.rewardCardActionImages.push_back(action);
    // The button sits on the rim's object and the redeem picture gets none of its own; it is
    // stored only as an image.
    Ref<Engine::Button> button = rim->GetGameObject()->AddComponent<Engine::Button>();
    button->targetGraphic = rim;
    menu.rewards.rewardCardButtons.push_back(button);
}

} // namespace

void MenuRewardsLayout::Build(const Ref<Engine::Transform>& root, UI::MenuController& menu)
{
    // Five cards and four gaps come to 5 * 176 + 4 * 16 = 944. The panel is then 410 + 944 + 70 +
    // 30 = 1454 high, so changing CardCount resizes it without further edits.
    const float cardsHeight = CardCount * CardHeight + (CardCount - 1) * CardGap;
    const float height = -CardsTop + cardsHeight + FootnoteHeight + BottomMargin;
    Ref<Engine::RectTransform> face = M::MakeModal("RewardsModal", root, {PanelWidth, height}, "REWARDS");
    BuildBalance(face, menu);
    BuildWatchAdRow(face, menu);
    // Cards must be built in ascending order, since the helpers append to the controller's lists
    // and take no slot number.
    for (int i = 0; i < CardCount; ++i) {
        BuildCard(face, menu, i);
    }
    M::MakeBody("Footnote", face, K::BottomCentre, {0.0f, BottomMargin}, {ContentWidth, FootnoteHeight},
                "Gift cards arrive by e-mail after a one-time age and phone check.", 24, K::SoftText);
    // One face-value picture is stored per catalogue tier, in catalogue order. This loop follows
    // the catalogue's length while the cards follow CardCount, so the two have to be changed
    // together for picture i to belong to card i.
    for (const UI::MenuController::RewardTier& tier : UI::MenuController::PlaceholderCatalog) {
        menu.rewards.spriteRewardAmounts.push_back(MenuSprites::GiftCard(tier.UsdValue, tier.TierColor));
    }
    menu.rewards.spriteRedeemBtn = MenuSprites::RedeemButton();
    menu.rewards.spriteShopBtnBuy = MenuSprites::ShopButton(MenuSprites::ShopAction::Buy);
    menu.rewardsInfoButton = M::MakeInfoButton(face);
    M::FinishPanel(face, menu.rewards.rewardsModal, menu.rewards.rewardsCloseButton);
}

} // namespace Kelvaro::Scenes
