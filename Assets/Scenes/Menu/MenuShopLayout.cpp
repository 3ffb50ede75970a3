/*
 * Builds the theme shop modal: two balance chips above a grid of theme cards, with the panel's
 * height derived from the number of rows. Build creates the modal first, since everything else is
 * parented to its face, then the chips and the cards, and finally stores the sprites for the
 * button states and currencies. Card widgets are appended to parallel lists in MenuThemeShop, so
 * index i means the same card in each of them.
 */
#include "Scenes/Menu/MenuShopLayout.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Scenes/Kits/LayoutKit.h"
#include "Scenes/Kits/MenuLayoutKit.h"
#include "UI/Menu/MenuThemeShop.h"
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

constexpr float PanelWidth = 960.0f;
constexpr int Columns = 2;
constexpr Vector2 CardSize{420.0f, 430.0f};
constexpr float CardGap = 24.0f;
constexpr float GridTop = -250.0f;
constexpr Vector2 PreviewSize{230.0f, 150.0f};
constexpr Vector2 ChipSize{260.0f, 72.0f};
constexpr Color PreviewWell{0.04f, 0.02f, 0.10f, 1.0f};
constexpr Color TickColor{1.0f, 0.80f, 0.30f, 1.0f};

// A balance of the shop's header: its currency mark and its amount; returns the amount text.
Ref<Engine::Text> MakeBalanceChip(const std::string& name, const Ref<Engine::Transform>& face, float x,
                                  const std::shared_ptr<const Engine::Sprite>& icon)
{
    Ref<Engine::Image> plate = K::MakePlate(name, face, K::TopCentre, {x, -132.0f}, ChipSize);
    Ref<Engine::Image> mark = K::MakeImage("Icon", plate->GetTransform(), icon, Color::White());
    K::Pin(mark->GetRectTransform(), K::MiddleLeft, {10.0f, 0.0f}, {MenuSprites::IconSize, MenuSprites::IconSize});
    Ref<Engine::Text> amount = K::MakeLabel("Amount", plate->GetTransform(), "0", 34, Color::White());
    amount->GetRectTransform()->SetOffsetMin({MenuSprites::IconSize + 10.0f, 0.0f});
    K::AddOutline(amount, K::InkColor, 2.0f);
    return amount;
}

// The row's object is stored along with its icon and label, so the whole cost line can be hidden
// or shown through one object.
void BuildCostRow(const Ref<Engine::Transform>& card, UI::MenuThemeShop& shop)
{
    Ref<Engine::RectTransform> row = K::MakeRect("CostRow", card);
    K::Pin(row, K::BottomCentre, {0.0f, 116.0f}, {CardSize.x - 40.0f, 60.0f});
    Ref<Engine::Image> icon = K::MakeImage("Icon", row, MenuSprites::CoinIcon(), Color::White());
    K::Pin(icon->GetRectTransform(), K::Centre, {-70.0f, 0.0f}, {48.0f, 48.0f});
    icon->GetRectTransform()->SetPivot(K::Centre);
    Ref<Engine::Text> cost = K::MakeLabel("Cost", row, "", 38, K::GoldText, Engine::TextAnchor::MiddleLeft);
    // The text starts just right of the icon. In a row 380 wide the icon is centred at 190 - 70 =
    // 120 and ends at 144, and the label begins at 190 - 36 = 154, a gap of 10.
    cost->GetRectTransform()->SetOffsetMin({(CardSize.x - 40.0f) * 0.5f - 36.0f, 0.0f});
    K::AddOutline(cost, K::InkColor, 2.0f);
    shop.themeCardCostRows.push_back(row->GetGameObject());
    shop.themeCardCostIcons.push_back(icon);
    shop.themeCardCostLabels.push_back(cost);
}

// Cards fill the grid row by row. They must be built in index order, because every widget is
// pushed to the end of its list.
void BuildCard(const Ref<Engine::Transform>& face, UI::MenuThemeShop& shop, int index)
{
    const int column = index % Columns;
    const int row = index / Columns;
    // Centres the columns in the panel's width less 10: (960 - 10 - 2 * 420 - 24) / 2 = 43. Card 3
    // is column 1, row 1, so it lands at x = 43 + 444 = 487 and y = -250 - 454 = -704.
    const float left = (PanelWidth - 10.0f - Columns * CardSize.x - (Columns - 1) * CardGap) * 0.5f;
    const Vector2 position{left + column * (CardSize.x + CardGap), GridTop - row * (CardSize.y + CardGap)};
    Ref<Engine::Image> card = K::MakePanel("Card" + std::to_string(index + 1), face, K::TopLeft, position, CardSize, 36.0f,
                                           K::RowFace);
    const Ref<Engine::Transform> root = card->GetTransform();
    // The well is 20 larger than the preview each way and starts 10 higher, which leaves an even
    // border of 10 around the picture.
    K::MakePanel("Well", root, K::TopCentre, {0.0f, -22.0f}, {PreviewSize.x + 20.0f, PreviewSize.y + 20.0f}, 24.0f, PreviewWell);
    Ref<Engine::Image> preview = K::MakeImage("Preview", root, nullptr, Color::White());
    K::Pin(preview->GetRectTransform(), K::TopCentre, {0.0f, -32.0f}, PreviewSize);
    // Theme pictures keep their own proportions inside the 230 by 150 box instead of being
    // stretched to fill it.
    preview->preserveAspect = true;
    shop.themeCardPreviews.push_back(preview);
    Ref<Engine::Image> tick = K::MakePanel("Equipped", root, K::TopRight, {-14.0f, -14.0f}, {64.0f, 64.0f}, 32.0f, TickColor);
    K::MakeLabel("Tick", tick->GetTransform(), "✔", 40, K::InkColor);
    // The badge's object is stored, not the tick label, so the disc and its mark are switched
    // together.
    shop.themeCardSelectedTicks.push_back(tick->GetGameObject());
    Ref<Engine::RectTransform> labelRect = K::MakeRect("Name", root);
    K::Pin(labelRect, K::TopCentre, {0.0f, -198.0f}, {CardSize.x - 30.0f, 52.0f});
    Ref<Engine::Text> label = K::MakeLabel("Text", labelRect, "", 34, Color::White());
    K::AddOutline(label, K::InkColor, 2.0f);
    shop.themeCardLabels.push_back(label);
    BuildCostRow(root, shop);
    // The Buy picture is only the starting look; the image is stored so that it can be given
    // another state's sprite. Unlike a rewards card, only this picture carries the button, not the
    // whole card.
    Ref<Engine::Image> action = K::MakeImage("Action", root, MenuSprites::ShopButton(MenuSprites::ShopAction::Buy),
                                             Color::White(), true);
    K::Pin(action->GetRectTransform(), K::BottomCentre, {0.0f, 22.0f}, {MenuSprites::ShopButtonWidth, MenuSprites::ShopButtonHeight});
    Ref<Engine::Button> button = action->GetGameObject()->AddComponent<Engine::Button>();
    button->targetGraphic = action;
    shop.themeCardActionImages.push_back(action);
    shop.themeCardButtons.push_back(button);
}

} // namespace

void MenuShopLayout::Build(const Ref<Engine::Transform>& root, UI::MenuThemeShop& shop)
{
    // Rounds up so that a partly filled last row still gets its space: 4 cards give 2 rows, and 5
    // would give 3.
    const int rows = (CardCount + Columns - 1) / Columns;
    // With 2 rows this is 250 + 2 * 454 + 20 = 1178. The last row's gap is counted too, so 44
    // remains below the cards.
    const float height = -GridTop + rows * (CardSize.y + CardGap) + 20.0f;
    Ref<Engine::RectTransform> face = M::MakeModal("ThemesModal", root, {PanelWidth, height}, "BLOCK THEMES");
    // The chips mirror each other around the centre at -142 and 142. Each is 260 wide, which
    // leaves 24 between them.
    shop.shopCoinBalanceText = MakeBalanceChip("Coins", face, -ChipSize.x * 0.5f - 12.0f, MenuSprites::CoinIcon());
    shop.shopGemBalanceText = MakeBalanceChip("Gems", face, ChipSize.x * 0.5f + 12.0f, MenuSprites::GemIcon());
    for (int i = 0; i < CardCount; ++i) {
        BuildCard(face, shop, i);
    }
    shop.spriteShopBtnBuy = MenuSprites::ShopButton(MenuSprites::ShopAction::Buy);
    shop.spriteShopBtnEquip = MenuSprites::ShopButton(MenuSprites::ShopAction::Equip);
    shop.spriteShopBtnEquipped = MenuSprites::ShopButton(MenuSprites::ShopAction::Equipped);
    shop.spriteShopCostCoin = MenuSprites::CoinIcon();
    shop.spriteShopCostGem = MenuSprites::GemIcon();
    M::FinishPanel(face, shop.themesModal, shop.themesCloseButton);
}

} // namespace Kelvaro::Scenes
