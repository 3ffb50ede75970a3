/*
 * Draws the theme cards and acts on a tap on one. A card and its theme share an index, which picks
 * the card's widgets from the parallel lists and the theme from the catalogue. A tap equips an
 * owned theme or tries to buy one that isn't; when either succeeds, the cards are redrawn.
 * Ownership is asked of the theme manager and balances are read from the stored preferences each
 * time, so the shop holds no state that could go stale.
 */
#include "UI/Menu/MenuThemeShop.h"

#include "Core/BlockTheme.h"
#include "Effects/Audio/AudioManager.h"
#include "Effects/Progression/ThemeManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextFormat.h"
#include "Gameplay/GameManager.h"
#include "UI/Menu/MenuController.h"
#include "UI/RefusalShake.h"
#include "UI/SceneRefs.h"

#include <algorithm>
#include <cstdint>

namespace Kelvaro::UI {

namespace {

using Effects::ThemeManager;
using Gameplay::GameManager;

// Shows the sprite in opaque white; an unset sprite leaves the image as it was.
void ShowSprite(const Engine::Ref<Engine::Image>& image, const std::shared_ptr<const Engine::Sprite>& sprite)
{
    if (image && sprite) {
        image->sprite = sprite;
        image->color = Engine::Color::White();
    }
}

void SetActive(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (object) {
        object->SetActive(active);
    }
}

// The card's root is the button's parent, so hiding it hides the whole card.
Engine::Ref<Engine::GameObject> CardRoot(const Engine::Ref<Engine::Button>& button)
{
    // The button must be set. One without a parent stands for the card itself.
    const Engine::Ref<Engine::Transform> parent = button->GetTransform()->Parent();
    return parent ? parent->GetGameObject() : button->GetGameObject();
}

// A theme with a coin price is sold for coins only; its gem price is not used.
std::int32_t PriceOf(const Core::BlockTheme& theme)
{
    // Costs of 500 coins and 20 gems give 500; 0 coins and 20 gems give 20; 0 and 0 give 0, a free
    // theme whose cost row stays hidden.
    return theme.CoinsCost > 0 ? theme.CoinsCost : theme.GemsCost;
}

void DrawCard(const MenuThemeShop& shop, int i, const Core::BlockTheme& theme, const ThemeManager& themes)
{
    const bool owned = themes.IsOwned(theme.Id);
    const bool equipped = themes.IsEquipped(theme.Id);
    const bool coinPriced = theme.CoinsCost > 0;
    const std::int32_t price = PriceOf(theme);
    SceneRefs::SetText(SceneRefs::At(shop.themeCardLabels, i), theme.DisplayName.empty() ? theme.Id : theme.DisplayName);
    if (Engine::Ref<Engine::Image> preview = SceneRefs::At(shop.themeCardPreviews, i)) {
        // Assigned even when null, so a card never keeps an earlier theme's picture; the image is
        // then switched off.
        preview->sprite = theme.Preview;
        preview->SetEnabled(theme.Preview != nullptr);
        preview->color = Engine::Color::White();
    }
    SetActive(SceneRefs::At(shop.themeCardCostRows, i), price > 0 && !owned);
    SceneRefs::SetText(SceneRefs::At(shop.themeCardCostLabels, i), Engine::TextFormat::GroupDigits(price));
    ShowSprite(SceneRefs::At(shop.themeCardCostIcons, i), coinPriced ? shop.spriteShopCostCoin : shop.spriteShopCostGem);
    // Equipped is tested before owned, since an equipped theme would otherwise show the equip
    // face.
    const std::shared_ptr<const Engine::Sprite>& face =
        equipped ? shop.spriteShopBtnEquipped : owned ? shop.spriteShopBtnEquip : shop.spriteShopBtnBuy;
    if (Engine::Ref<Engine::Image> action = SceneRefs::At(shop.themeCardActionImages, i); action && face) {
        ShowSprite(action, face);
        action->SetEnabled(true);
    }
    SetActive(SceneRefs::At(shop.themeCardSelectedTicks, i), equipped);
}

void Buy(MenuThemeShop& shop, MenuController& menu, ThemeManager& themes, const Core::BlockTheme& theme, int idx)
{
    // Both balances are read at the moment of the tap, and the amounts to deduct are worked out
    // from these same figures.
    const std::int32_t gems = Engine::PlayerPrefs::GetInt(GameManager::PrefGems, 0);
    const std::int32_t coins = Engine::PlayerPrefs::GetInt(GameManager::PrefCoins, 0);
    std::int32_t gemsToDeduct = 0;
    std::int32_t coinsToDeduct = 0;
    const Engine::Ref<Effects::AudioManager> audio = Effects::AudioManager::Instance();
    // On refusal the function returns before it changes a balance, the theme or the cards; the
    // player gets the error sound and a shake of the tapped card.
    if (!themes.TryBuy(theme.Id, gems, coins, gemsToDeduct, coinsToDeduct)) {
        Engine::Log::Info(Engine::TextFormat::Format("[Shop] Buy failed for {0} — gems={1} coins={2} need gems={3}, coins={4}",
                                                     theme.Id, gems, coins, theme.GemsCost, theme.CoinsCost));
        if (audio) {
            audio->PlayError();
        }
        if (const Engine::Ref<Engine::Button> card = SceneRefs::At(shop.themeCardButtons, idx)) {
            RefusalShake::Play(card->GetTransform());
        }
        return;
    }
    if (gemsToDeduct > 0) {
        // Held at zero or above, so a stored balance can't turn negative.
        Engine::PlayerPrefs::SetInt(GameManager::PrefGems, std::max(0, gems - gemsToDeduct));
    }
    if (coinsToDeduct > 0) {
        Engine::PlayerPrefs::SetInt(GameManager::PrefCoins, std::max(0, coins - coinsToDeduct));
    }
    // Ownership and payment in one save: a kill finds both or neither.
    Engine::PlayerPrefs::Save();
    // Equipped only once the purchase is saved, and before the redraw, so the card goes straight
    // from its buy face to equipped.
    themes.SetTheme(theme.Id);
    menu.RefreshBalances();
    shop.RefreshThemesUI();
    if (audio) {
        audio->PlayCoinPurchase();
    }
}

} // namespace

void MenuThemeShop::RefreshThemesUI()
{
    Engine::Ref<ThemeManager> themes = ThemeManager::Instance();
    if (!themes) {
        return;
    }
    const std::vector<ThemeManager::ThemePtr>& catalogue = themes->AllThemes();
    SceneRefs::SetText(shopCoinBalanceText,
                       Engine::TextFormat::GroupDigits(Engine::PlayerPrefs::GetInt(GameManager::PrefCoins, 0)));
    SceneRefs::SetText(shopGemBalanceText,
                       Engine::TextFormat::GroupDigits(Engine::PlayerPrefs::GetInt(GameManager::PrefGems, 0)));
    for (int i = 0; i < static_cast<int>(themeCardButtons.size()); ++i) {
        // Cards beyond the end of the catalogue get no theme and are hidden: with 6 cards and 4
        // themes, cards 4 and 5 disappear. Themes beyond the last card aren't shown.
        const ThemeManager::ThemePtr theme = i < static_cast<int>(catalogue.size()) ? catalogue[static_cast<std::size_t>(i)] : nullptr;
        if (const Engine::Ref<Engine::Button> button = SceneRefs::At(themeCardButtons, i)) {
            CardRoot(button)->SetActive(theme != nullptr);
        }
        if (theme) {
            DrawCard(*this, i, *theme, *themes);
        }
    }
}

void MenuThemeShop::OnThemeCardClicked(MenuController& menu, int idx)
{
    Engine::Ref<ThemeManager> themes = ThemeManager::Instance();
    // The index comes from the card, and there may be more cards than themes, so it is checked
    // against the catalogue before use.
    if (!themes || idx < 0 || idx >= static_cast<int>(themes->AllThemes().size())) {
        return;
    }
    const ThemeManager::ThemePtr theme = themes->AllThemes()[static_cast<std::size_t>(idx)];
    if (!theme) {
        return;
    }
    // Played before the equipped test, so a tap on the equipped theme is still heard although
    // nothing changes.
    MenuController::PlayClick();
    if (themes->IsEquipped(theme->Id)) {
        return;
    }
    if (themes->IsOwned(theme->Id)) {
        themes->SetTheme(theme->Id);
        RefreshThemesUI();
        return;
    }
    Buy(*this, menu, *themes, *theme, idx);
}

} // namespace Kelvaro::UI
