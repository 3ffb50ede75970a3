/*
 * Exercises the menu's theme shop: what each card shows, buying with coins or gems, equipping
 * owned themes, refusals and taps that must do nothing. A test stores balances, opens the shop and
 * taps cards; the result is then read from the card widgets, the theme manager and the stored
 * preferences, which have to agree. One test uses a real store on disk and inspects the file after
 * each completed write, to show that payment and ownership are saved together. The sound record is
 * emptied whenever it is read.
 */
#include "Support/MenuFixture.h"

#include "Effects/Progression/ThemeManager.h"
#include "Engine/Storage/AtomicFile.h"
#include "Support/TempDirectory.h"
#include "Support/WholeFile.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "UI/Menu/MenuController.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace UiTest {
namespace {

using Engine::PlayerPrefs;
using Kelvaro::Effects::ThemeManager;
using Kelvaro::UI::MenuController;
using Strings = std::vector<std::string>;

// The shipped catalogue in shop order: the free gem palette, flat (300 coins), glass (1,200 coins),
// wood (25 gems).
constexpr int Palette = 0;
// Used as card indices, which must match the order of AllThemes(); the tests rely on card n
// showing theme n.
constexpr int Flat = 1;
constexpr int Glass = 2;
constexpr int Wood = 3;

class MenuThemeShopTest : public MenuFixture {
protected:
    // Balances should be stored before this call. The theme manager is launched before the menu
    // loads, the wait passes the shop button's lockout, and the opening click is dropped from the
    // sounds.
    Engine::Ref<MenuController> OpenShop()
    {
        themes = Launch<ThemeManager>();
        menu = LoadMenu();
        Seconds(0.3f);
        menu->themesButton->Press();
        Sounds();
        return menu;
    }

    // The sprite on this image tells a card's state: buy for a theme not owned, equip for an owned
    // one, equipped for the one in use.
    Engine::Ref<Engine::Image> Action(int card) const { return menu->themeShop.themeCardActionImages[card]; }
    bool Ticked(int card) const { return menu->themeShop.themeCardSelectedTicks[card]->ActiveSelf(); }
    bool PriceShown(int card) const { return menu->themeShop.themeCardCostRows[card]->ActiveSelf(); }

    Engine::Ref<ThemeManager> themes;
    Engine::Ref<MenuController> menu;
};

TEST_F(MenuThemeShopTest, OpeningTheShopDrawsACardForEachTheme)
{
    PlayerPrefs::SetInt("kr_coins", 12500);
    PlayerPrefs::SetInt("kr_gems", 3);
    OpenShop();
    ASSERT_TRUE(menu->themeShop.themesModal->ActiveSelf());
    // The loop below indexes the themes and the card lists by the same number, so a wrong count
    // must end the test here.
    ASSERT_EQ(themes->AllThemes().size(), 4u);
    EXPECT_EQ(menu->themeShop.shopCoinBalanceText->text, "12,500");
    EXPECT_EQ(menu->themeShop.shopGemBalanceText->text, "3");
    const Strings names{"Gem Palette", "Flat Pop", "Frosted Glass", "Stained Wood"};
    for (int card = 0; card < 4; ++card) {
        SCOPED_TRACE(names[card]);
        EXPECT_EQ(menu->themeShop.themeCardLabels[card]->text, names[card]);
        EXPECT_TRUE(menu->themeShop.themeCardPreviews[card]->Enabled());
        EXPECT_EQ(menu->themeShop.themeCardPreviews[card]->sprite, themes->AllThemes()[card]->Preview);
    }
    EXPECT_EQ(Action(Palette)->sprite, menu->themeShop.spriteShopBtnEquipped);
    EXPECT_TRUE(Ticked(Palette));
    EXPECT_FALSE(PriceShown(Palette)) << "a free theme shows no price";
    EXPECT_EQ(Action(Flat)->sprite, menu->themeShop.spriteShopBtnBuy);
    EXPECT_FALSE(Ticked(Flat));
    EXPECT_TRUE(PriceShown(Flat));
    EXPECT_EQ(menu->themeShop.themeCardCostLabels[Glass]->text, "1,200");
    EXPECT_EQ(menu->themeShop.themeCardCostIcons[Glass]->sprite, menu->themeShop.spriteShopCostCoin);
    EXPECT_EQ(menu->themeShop.themeCardCostLabels[Wood]->text, "25");
    EXPECT_EQ(menu->themeShop.themeCardCostIcons[Wood]->sprite, menu->themeShop.spriteShopCostGem);
}

TEST_F(MenuThemeShopTest, AThemeOneCoinShortIsRefusedWithTheErrorSoundAndNothingChanges)
{
    // One coin under the price of 300. The log line names both currencies, with a need of 0 gems
    // because this theme is priced in coins.
    PlayerPrefs::SetInt("kr_coins", 299);
    OpenShop();
    menu->themeShop.themeCardButtons[Flat]->Press();
    EXPECT_EQ(Sounds(), (Strings{"click", "error"}));
    EXPECT_TRUE(LogContains("[Shop] Buy failed for Theme_Flat — gems=0 coins=299 need gems=0, coins=300"));
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 299);
    EXPECT_FALSE(themes->IsOwned("Theme_Flat"));
    EXPECT_TRUE(themes->IsEquipped("Theme_25_ColorPalette"));
    EXPECT_EQ(Action(Flat)->sprite, menu->themeShop.spriteShopBtnBuy);
}

// The refusal shows: the card wobbles and comes back upright, as a second refusal mid-wobble does too.
TEST_F(MenuThemeShopTest, ARefusedBuyWobblesTheCardBackToUpright)
{
    PlayerPrefs::SetInt("kr_coins", 299);
    OpenShop();
    const Engine::Ref<Engine::Transform> card = menu->themeShop.themeCardButtons[Flat]->GetTransform();
    menu->themeShop.themeCardButtons[Flat]->Press();
    float widest = 0.0f;
    for (int frame = 0; frame < 40; ++frame) {
        // The second refusal arrives while the card is still tilted. If a new wobble took that
        // tilt as its resting angle, the card would end crooked, and the final check for exactly
        // zero would fail. The remaining frames give the second wobble time to finish.
        if (frame == 8) {
            menu->themeShop.themeCardButtons[Flat]->Press();
        }
        Frames(1);
        // The absolute value counts a swing to either side, so the check below shows that the card
        // really moved and did not just stay at zero.
        widest = std::max(widest, std::fabs(card->LocalRotationZ()));
    }
    EXPECT_GT(widest, 2.0f);
    EXPECT_FLOAT_EQ(card->LocalRotationZ(), 0.0f);
}

TEST_F(MenuThemeShopTest, APurchaseOfTheWholeBalanceLeavesZeroAndEquipsTheTheme)
{
    PlayerPrefs::SetInt("kr_coins", 300);
    PlayerPrefs::SetInt("kr_gems", 9);
    OpenShop();
    menu->themeShop.themeCardButtons[Flat]->Press();
    EXPECT_EQ(Sounds(), (Strings{"click", "coin_purchase"}));
    // The default of -1 tells a stored zero apart from a missing key.
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_gems"), 9) << "a coin-priced theme leaves the gems alone";
    EXPECT_TRUE(themes->IsEquipped("Theme_Flat"));
    EXPECT_EQ(PlayerPrefs::GetString(ThemeManager::PrefThemeId), "Theme_Flat");
    EXPECT_EQ(Action(Flat)->sprite, menu->themeShop.spriteShopBtnEquipped);
    EXPECT_TRUE(Ticked(Flat));
    EXPECT_FALSE(PriceShown(Flat));
    EXPECT_FALSE(Ticked(Palette)) << "the mark moves to the bought theme";
    EXPECT_EQ(Action(Palette)->sprite, menu->themeShop.spriteShopBtnEquip);
    EXPECT_EQ(menu->coinsText->text, "0");
    EXPECT_EQ(menu->themeShop.shopCoinBalanceText->text, "0");
}

// The step hook is a plain function with no access to the test's locals, so the file's path and
// the count reach it through these two variables.
std::filesystem::path shopStoreFile;
int savesOwningButNotPaid = 0;

void CheckTheSavedShop(Engine::AtomicFile::WriteStep step)
{
    // Earlier steps are skipped because the new contents are under the store's own name just after
    // the rename; before it, this path would still give the previous save.
    if (step != Engine::AtomicFile::WriteStep::Renamed) {
        return;
    }
    const std::string saved = EngineTest::ReadWholeFile(shopStoreFile);
    const nlohmann::json entries = nlohmann::json::parse(saved)["entries"];
    const bool owned = entries["kr_owned_themes"]["string"].get<std::string>().find("Theme_Flat") != std::string::npos;
    // The test starts with 300 coins, the full price. A file that lists the theme as owned and
    // still holds 300 is the state a kill must not leave behind.
    if (owned && entries["kr_coins"]["int"] == 300) {
        ++savesOwningButNotPaid;
    }
}

// A kill between two saves must not give the theme for free: ownership and payment share one save.
TEST_F(MenuThemeShopTest, APurchaseLandsInOneSave)
{
    const EngineTest::TempDirectory folder;
    PlayerPrefs::Open(folder.Path());
    shopStoreFile = folder.Path() / PlayerPrefs::FileName;
    savesOwningButNotPaid = 0;
    PlayerPrefs::SetInt("kr_coins", 300);
    OpenShop();
    // Installed after the shop is open, so the hook watches the purchase and not the saves made
    // while setting up.
    Engine::AtomicFile::SetStepHookForTests(CheckTheSavedShop);
    menu->themeShop.themeCardButtons[Flat]->Press();
    Engine::AtomicFile::SetStepHookForTests(nullptr);

    EXPECT_EQ(savesOwningButNotPaid, 0);
    // A count of zero would also result if nothing had been saved. Opening the folder again and
    // finding zero coins and the owned theme shows that the purchase did reach the file.
    PlayerPrefs::Open(folder.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins", -1), 0);
    EXPECT_NE(PlayerPrefs::GetString(ThemeManager::PrefOwnedThemes).find("Theme_Flat"), std::string::npos);
    // Leaves the disk store while the temporary folder is still in scope, so later tests do not
    // keep using its path.
    PlayerPrefs::OpenInMemory();
}

TEST_F(MenuThemeShopTest, AGemThemeIsPaidInGems)
{
    // 30 gems less the price of 25 leaves 5, both in storage and in the menu's gem text.
    PlayerPrefs::SetInt("kr_gems", 30);
    OpenShop();
    menu->OnThemeCardClicked(Wood);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_gems"), 5);
    EXPECT_EQ(menu->gemsText->text, "5");
    EXPECT_TRUE(themes->IsEquipped("Theme_Wood"));
}

TEST_F(MenuThemeShopTest, TheEquippedCardOnlyClicksAndAnOwnedOneEquipsWithoutPaying)
{
    PlayerPrefs::SetInt("kr_coins", 5000);
    OpenShop();
    // The first tap buys the glass theme: 5000 - 1200 = 3800. Its sounds are dropped, and the
    // second tap on the now equipped card must add one click and leave the 3800 alone.
    menu->OnThemeCardClicked(Glass);
    Sounds();
    menu->OnThemeCardClicked(Glass);
    EXPECT_EQ(Sounds(), Strings{"click"});
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 3800);

    // The free palette is already owned, so going back to it costs nothing, while the glass card
    // falls back to the equip face because it stays owned.
    menu->OnThemeCardClicked(Palette);
    EXPECT_EQ(Sounds(), Strings{"click"});
    EXPECT_TRUE(themes->IsEquipped("Theme_25_ColorPalette"));
    EXPECT_EQ(Action(Glass)->sprite, menu->themeShop.spriteShopBtnEquip);
    EXPECT_TRUE(Ticked(Palette));
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 3800);
}

TEST_F(MenuThemeShopTest, CardsBeyondTheCatalogueAreHiddenAndIgnoreTaps)
{
    OpenShop();
    Engine::Ref<Engine::GameObject> extra = Engine::GameObject::Create("ExtraCard");
    Engine::Ref<Engine::GameObject> face = Engine::GameObject::Create("Face");
    // The button sits on a child of the card, as the check below needs: hiding must switch off the
    // parent card, not just the button's own object.
    face->GetTransform()->SetParent(extra->GetTransform());
    menu->themeShop.themeCardButtons.push_back(face->AddComponent<Engine::Button>());
    menu->RefreshThemesUI();
    EXPECT_FALSE(extra->ActiveSelf());
    // Four themes make 3 the last valid index, so 4 and -1 lie just outside on either side.
    menu->OnThemeCardClicked(4);
    menu->OnThemeCardClicked(-1);
    EXPECT_TRUE(Sounds().empty());
}

TEST_F(MenuThemeShopTest, TheShopButtonKeepsTheLockoutAndTheCloseButtonActsAtOnce)
{
    // OpenShop() is not used here because its 0.3 second wait would already pass the lockout under
    // test.
    Launch<ThemeManager>();
    menu = LoadMenu();
    Seconds(0.2f);
    menu->themesButton->Press();
    EXPECT_FALSE(menu->themeShop.themesModal->ActiveSelf());
    EXPECT_TRUE(Sounds().empty());
    // A press after 0.2 seconds is ignored without a sound, and one 0.05 seconds later works, so
    // the lockout ends between the two. The close button is then pressed with no wait at all.
    Seconds(0.05f);
    menu->themesButton->Press();
    EXPECT_TRUE(menu->themeShop.themesModal->ActiveSelf());
    menu->themeShop.themesCloseButton->Press();
    EXPECT_FALSE(menu->themeShop.themesModal->ActiveSelf());
    EXPECT_EQ(Sounds(), (Strings{"click", "click"}));
}

} // namespace
} // namespace UiTest
