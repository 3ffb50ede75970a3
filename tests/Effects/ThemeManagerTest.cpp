/*
 * Writes theme assets and stored preferences, then starts a theme manager on them and checks what
 * it makes of both. Starting up loads and sorts the catalogue, reads the ledger of owned themes,
 * wipes it if its schema is old, adds the free themes and picks the theme to equip, so a test has
 * to write its data before the launch. Purchases add to the ledger and report the price but leave
 * the payment to the caller, and equipping is refused without ownership. The equipped theme then
 * supplies the block sprites.
 */
#include "Support/DailyFeatureFixture.h"

#include "Core/ColorPalette.h"
#include "Effects/Progression/ThemeManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Storage/Resources.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace EffectsTest {
namespace {

using Engine::PlayerPrefs;
using Kelvaro::Core::ColorPalette;
using Kelvaro::Effects::ThemeManager;

// One theme asset to write. The id goes unescaped into the JSON and also names the file, so it
// must hold nothing that needs escaping. A price of 0 or below means no price in that currency.
struct ThemeEntry {
    std::string id;
    int coins = 0;
    int gems = 0;
    int blocks = 1;
};

class ThemeTest : public DailyFeatureFixture {
protected:
    // One theme asset for each entry, each block sprite a PNG of its own.
    void WriteThemes(const std::vector<ThemeEntry>& themes) const
    {
        for (const ThemeEntry& theme : themes) {
            std::string blocks;
            for (int i = 0; i < theme.blocks; ++i) {
                const std::string path = "Themes/Art/" + theme.id + "_" + std::to_string(i);
                WritePng(path, {0.1f * static_cast<float>(i), 0.5f, 0.5f, 1.0f});
                // The comma goes before each path but the first, so zero blocks give an empty JSON
                // list.
                blocks += (i == 0 ? "\"" : ",\"") + path + "\"";
            }
            WriteResource("Themes/" + theme.id + ".json",
                          "{\"Id\":\"" + theme.id + "\",\"DisplayName\":\"The " + theme.id + "\",\"CoinsCost\":" +
                              std::to_string(theme.coins) + ",\"GemsCost\":" + std::to_string(theme.gems) +
                              ",\"Blocks\":[" + blocks + "]}");
        }
    }

    static std::vector<std::string> CatalogueIds(const ThemeManager& manager)
    {
        std::vector<std::string> ids;
        for (const ThemeManager::ThemePtr& theme : manager.AllThemes()) {
            ids.push_back(theme->Id);
        }
        return ids;
    }

    static std::string CurrentId(const ThemeManager& manager) { return manager.Current() ? manager.Current()->Id : "<none>"; }

    // A ledger of the first schema may carry no schema number at all.
    static void StoreLedger(std::optional<int> schema, const std::string& owned)
    {
        // Without a value the key stays absent, which the manager must read as schema 1.
        if (schema) {
            PlayerPrefs::SetInt(ThemeManager::PrefLedgerSchemaVersion, *schema);
        }
        PlayerPrefs::SetString(ThemeManager::PrefOwnedThemes, owned);
    }
};

const std::vector<ThemeEntry> Shop = {
    {"Theme_25_ColorPalette", 0, 0, 8}, {"Flat", 300, 0, 8}, {"Glass", 1200, 0, 8}, {"Wood", 0, 25, 8}};

TEST_F(ThemeTest, AFirstStartRecordsTheLedgerSchemaGrantsTheFreeThemesAndEquipsTheDefault)
{
    WriteThemes(Shop);
    const Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
    // With no schema number and no ledger there is nothing to migrate, so this start must not
    // count as an upgrade from schema 1.
    EXPECT_FALSE(LogContains(Engine::LogLevel::Info, "[ThemeManager] Migrated ownership ledger"));
    EXPECT_EQ(PlayerPrefs::GetInt(ThemeManager::PrefLedgerSchemaVersion), 2);
    EXPECT_EQ(PlayerPrefs::GetString(ThemeManager::PrefOwnedThemes), "Theme_25_ColorPalette");
    EXPECT_EQ(CurrentId(*themes), "Theme_25_ColorPalette");
    EXPECT_FALSE(PlayerPrefs::HasKey(ThemeManager::PrefThemeId));
    EXPECT_TRUE(LogContains(Engine::LogLevel::Info,
                            "[ThemeManager] Loaded 4 themes · owned=1 · current=Theme_25_ColorPalette"));
}

TEST_F(ThemeTest, OnlyALedgerOfAnOlderSchemaIsWiped)
{
    WriteThemes(Shop);
    // A missing number, 0 and 1 are all older than 2: the ledger is wiped and the free default
    // granted afresh. Schemas 2 and 3 keep Wood and Glass, with the default added at the end.
    const std::pair<std::optional<int>, std::string> cases[] = {
        {std::nullopt, "Theme_25_ColorPalette"}, {0, "Theme_25_ColorPalette"}, {1, "Theme_25_ColorPalette"},
        {2, "Wood,Glass,Theme_25_ColorPalette"}, {3, "Wood,Glass,Theme_25_ColorPalette"}};
    for (const auto& [stored, ledgerAfter] : cases) {
        const int schema = stored.value_or(1);
        PlayerPrefs::DeleteAll();
        StoreLedger(stored, "Wood,Glass");
        const Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
        EXPECT_EQ(themes->IsOwned("Wood"), schema >= 2) << schema;
        EXPECT_EQ(LogContains(Engine::LogLevel::Info, "[ThemeManager] Migrated ownership ledger v" + std::to_string(schema) +
                                                          " → v2 (wiped previously-corrupt auto-owned set)."),
                  schema < 2)
            << schema;
        EXPECT_EQ(PlayerPrefs::GetString(ThemeManager::PrefOwnedThemes), ledgerAfter) << schema;
        EXPECT_EQ(PlayerPrefs::GetInt(ThemeManager::PrefLedgerSchemaVersion), std::max(schema, 2)) << schema;
        Engine::Object::Destroy(themes->GetGameObject());
        Frames(1);
    }
}

TEST_F(ThemeTest, TheStoredLedgerIsSplitTrimmedAndReadIgnoringCase)
{
    WriteThemes({{"Theme_25_ColorPalette", 0, 0, 1}, {"Extra", 0, 0, 1}});
    // The pieces trim to a, an empty string, B and a again; the empty one and the repeat are
    // dropped, which leaves a and B. With the two free themes that makes the four owned below.
    StoreLedger(2, " a , ,B,a");
    const Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
    EXPECT_TRUE(themes->IsOwned("a"));
    EXPECT_TRUE(themes->IsOwned("A"));
    EXPECT_TRUE(themes->IsOwned("b"));
    EXPECT_FALSE(themes->IsOwned(""));
    EXPECT_FALSE(themes->IsOwned("c"));
    EXPECT_EQ(PlayerPrefs::GetString(ThemeManager::PrefOwnedThemes), "a,B,Extra,Theme_25_ColorPalette")
        << "stored ids first, then the free themes in catalogue order";
    EXPECT_TRUE(LogContains(Engine::LogLevel::Info, "owned=4"));
}

TEST_F(ThemeTest, TheCatalogueListsFreeThenCoinThenGemThemesCheaperFirstThenById)
{
    // A coin price above 0 puts a theme in the coin tier: Both costs 150 coins and comes before
    // Coin200 despite its gem price. Negative has no such price, so it sorts by its 10 gems after
    // Gem5. Ids compare in upper case: b falls between A and ZA, and ZA precedes Z_ because A
    // comes before the underscore, which lower case would reverse.
    WriteThemes({{"Gem5", 0, 5}, {"Coin500", 500, 0}, {"Coin200", 200, 0}, {"b", 0, 0}, {"A", 0, 0},
                 {"Both", 150, 3}, {"Z_", 0, 0}, {"ZA", 0, 0}, {"Negative", -5, 10}});
    const Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
    EXPECT_EQ(CatalogueIds(*themes),
              (std::vector<std::string>{"A", "b", "ZA", "Z_", "Both", "Coin200", "Coin500", "Gem5", "Negative"}));
}

TEST_F(ThemeTest, TheStoredEquipFallsBackToTheDefaultThenToTheFirstTheme)
{
    struct Case {
        const char* name;
        std::vector<ThemeEntry> catalogue;
        std::string ledger;
        std::string stored;
        std::string equipped;
    };
    // The equip rules in order: the stored theme if it exists and is owned, else the default, else
    // the first catalogue entry. Neither fallback asks for ownership. In the third case Free is
    // first because free themes sort before gem themes.
    const Case cases[] = {
        {"stored id in another case", Shop, "Wood", "wOOD", "Wood"},
        {"stored theme no longer owned: the default, even unowned",
         {{"Theme_25_ColorPalette", 100, 0}, {"Free", 0, 0}, {"Wood", 0, 25}}, "", "Wood", "Theme_25_ColorPalette"},
        {"no such theme and no default: the first entry", {{"Wood", 0, 25}, {"Free", 0, 0}}, "", "Gone", "Free"},
        {"no default, first entry unowned", {{"Wood", 0, 25}}, "", "Gone", "Wood"},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        // Files of the previous case would join this catalogue, and the resource cache could still
        // hold them after they are deleted.
        std::filesystem::remove_all(Engine::Resources::Root() / "Themes");
        Engine::Resources::ClearCache();
        WriteThemes(c.catalogue);
        StoreLedger(2, c.ledger);
        PlayerPrefs::SetString(ThemeManager::PrefThemeId, c.stored);
        const Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
        EXPECT_EQ(CurrentId(*themes), c.equipped) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString(ThemeManager::PrefThemeId), c.stored) << c.name << ": a fallback writes nothing";
        Engine::Object::Destroy(themes->GetGameObject());
        Frames(1);
    }
}

TEST_F(ThemeTest, APurchasePaysInTheThemesTierAndRefusesOneCoinShort)
{
    // The coin price decides the currency: Both takes 500 coins and no gems, while GemOnly, with
    // -1 coins, takes 10 gems.
    WriteThemes({{"Theme_25_ColorPalette", 0, 0}, {"Both", 500, 10}, {"GemOnly", -1, 10}, {"Free2", 0, -3}});
    const Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
    EXPECT_TRUE(themes->IsOwned("Free2")) << "both prices at 0 or below: free";

    // Not 0 at the start, so the zeros after a refusal show that the call wrote them.
    std::int32_t gems = -1;
    std::int32_t coins = -1;
    EXPECT_FALSE(themes->TryBuy("Both", 1000, 499, gems, coins));
    EXPECT_EQ(gems, 0);
    EXPECT_EQ(coins, 0);
    EXPECT_TRUE(LogContains(Engine::LogLevel::Info, "[ThemeManager] Buy failed — not enough coins for Both (need 500, have 499)"));
    // Exactly the price is enough. The id matches in another case, and the log repeats it as it
    // was passed.
    EXPECT_TRUE(themes->TryBuy("both", 0, 500, gems, coins));
    EXPECT_EQ(coins, 500);
    EXPECT_EQ(gems, 0);
    EXPECT_TRUE(LogContains(Engine::LogLevel::Info, "[ThemeManager] Bought theme both for gems=0 coins=500"));

    EXPECT_FALSE(themes->TryBuy("GemOnly", 9, 100000, gems, coins));
    EXPECT_TRUE(LogContains(Engine::LogLevel::Info, "[ThemeManager] Buy failed — not enough gems for GemOnly (need 10, have 9)"));
    EXPECT_TRUE(themes->TryBuy("GemOnly", 10, 0, gems, coins));
    EXPECT_EQ(gems, 10);
    EXPECT_EQ(coins, 0);

    EXPECT_FALSE(themes->TryBuy("Missing", 100, 100, gems, coins));
    EXPECT_EQ(gems + coins, 0);
}

// The purchase writes ownership for the caller's save, which takes the payment with it.
TEST_F(ThemeTest, ABoughtThemeIsWrittenForTheCallersSaveButNeitherEquippedNorBoughtTwice)
{
    WriteThemes(Shop);
    PlayerPrefs::SetInt("kr_coins", 5000);
    Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
    std::int32_t gems = 0;
    std::int32_t coins = 0;
    ASSERT_TRUE(themes->TryBuy("Glass", 0, 5000, gems, coins));
    EXPECT_EQ(CurrentId(*themes), "Theme_25_ColorPalette");
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 5000) << "the caller deducts";
    // The test plays the caller: ownership is already in the preferences and is saved here before
    // the relaunch.
    PlayerPrefs::Save();

    themes = Relaunch(themes);
    EXPECT_TRUE(themes->IsOwned("Glass"));
    gems = coins = 7;
    EXPECT_FALSE(themes->TryBuy("GLASS", 0, 5000, gems, coins));
    EXPECT_EQ(gems, 0);
    EXPECT_EQ(coins, 0);
    EXPECT_TRUE(LogContains(Engine::LogLevel::Info, "[ThemeManager] Buy skipped — already owned: GLASS"));
}

TEST_F(ThemeTest, TheThreeArgumentPurchaseAffordsAnyCoinPrice)
{
    WriteThemes(Shop);
    const Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
    // A single output carries the price in whichever currency applies: 1200 is coins and 25 is
    // gems. The coin balance is not passed, so checking it is left to the caller.
    std::int32_t cost = -1;
    EXPECT_TRUE(themes->TryBuy("Glass", 0, cost));
    EXPECT_EQ(cost, 1200);
    EXPECT_FALSE(themes->TryBuy("Wood", 24, cost));
    EXPECT_EQ(cost, 0);
    EXPECT_TRUE(themes->TryBuy("Wood", 25, cost));
    EXPECT_EQ(cost, 25);
}

TEST_F(ThemeTest, EquippingNeedsOwnershipAndStoresTheIdAsGiven)
{
    WriteThemes(Shop);
    Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
    themes->SetTheme("Wood");
    EXPECT_TRUE(LogContains(Engine::LogLevel::Warning, "[ThemeManager] Refusing to equip un-owned theme: Wood"));
    themes->SetTheme("Nowhere");
    EXPECT_EQ(CurrentId(*themes), "Theme_25_ColorPalette");
    EXPECT_FALSE(PlayerPrefs::HasKey(ThemeManager::PrefThemeId));

    std::int32_t cost = 0;
    ASSERT_TRUE(themes->TryBuy("Wood", 25, cost));
    // The lookup ignores case, yet the preference gets the spelling passed in. The relaunch below
    // therefore has to match wood to Wood again.
    themes->SetTheme("wood");
    EXPECT_EQ(CurrentId(*themes), "Wood");
    EXPECT_TRUE(themes->IsEquipped("WOOD"));
    EXPECT_FALSE(themes->IsEquipped("Glass"));
    EXPECT_EQ(PlayerPrefs::GetString(ThemeManager::PrefThemeId), "wood");
    EXPECT_TRUE(LogContains(Engine::LogLevel::Info, "[ThemeManager] Theme set → wood"));

    themes = Relaunch(themes);
    EXPECT_EQ(CurrentId(*themes), "Wood");
}

TEST_F(ThemeTest, NoThemeAssetsMeanNoCatalogueNoThemeAndFlatColours)
{
    // Owned ids are kept without a matching asset, so ownership alone does not mean that a theme
    // can be found.
    StoreLedger(2, "Old,Older");
    const Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
    EXPECT_TRUE(themes->AllThemes().empty());
    EXPECT_FALSE(themes->Current());
    EXPECT_TRUE(themes->IsOwned("old"));
    EXPECT_FALSE(themes->FindThemeById("Old"));
    EXPECT_TRUE(LogContains(Engine::LogLevel::Info, "[ThemeManager] Loaded 0 themes · owned=2 · current=<none>"));
    EXPECT_FALSE(themes->GetSpriteForColor({1.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(themes->GetSpriteForShape("L3"));
}

TEST_F(ThemeTest, SpritesArePickedByWrappedColourBucketOrByTheShapeIdsHash)
{
    WriteThemes({{"Theme_25_ColorPalette", 0, 0, 3}});
    const Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
    const std::vector<ThemeManager::SpritePtr>& blocks = themes->Current()->Blocks;
    ASSERT_EQ(blocks.size(), 3u);
    // The bucket is taken modulo the three sprites: 6 gives 0, 7 gives 1 and 2 gives 2.
    EXPECT_EQ(themes->GetSpriteForColor({0.5f, 0.0f, 1.0f}), blocks[0]) << "purple, bucket 6";
    EXPECT_EQ(themes->GetSpriteForColor({1.0f, 0.3f, 0.6f}), blocks[1]) << "pink, bucket 7";
    EXPECT_EQ(themes->GetSpriteForColor({1.0f, 1.0f, 1.0f}), blocks[2]) << "gold, bucket 2";

    // The stable hash fixes these picks for good: T4 hashes negative.
    const std::pair<const char*, int> shapes[] = {{"", 0}, {"T4", 2}, {"bomb", 1}, {"L3", 0}, {"O1", 1}};
    // A plain C++ remainder of a negative hash is zero or negative, so the one for T4 has to be
    // brought into 0 to 2 before it can index the sprites.
    for (const auto& [shapeId, index] : shapes) {
        EXPECT_EQ(themes->GetSpriteForShape(shapeId), blocks[static_cast<std::size_t>(index)]) << shapeId;
    }
}

TEST_F(ThemeTest, AThemeWithoutSpritesDrawsFlatColours)
{
    WriteThemes({{"Theme_25_ColorPalette", 0, 0, 0}});
    const Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
    // A theme is equipped here, so the empty results come from its empty sprite list, where there
    // is no count to wrap an index by.
    ASSERT_TRUE(themes->Current());
    EXPECT_FALSE(themes->GetSpriteForColor({0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(themes->GetSpriteForShape(""));
}

TEST_F(ThemeTest, AnUnreadableThemeIsLeftOutAndAMissingSpriteLeavesAnEmptyEntry)
{
    WriteThemes({{"Theme_25_ColorPalette", 0, 0, 1}});
    // Three ways to fail: cut-off JSON, no id, and text where a number belongs. Each loses its own
    // theme with an error, and the others still load.
    WriteResource("Themes/Broken.json", "{\"Id\":");
    WriteResource("Themes/NoId.json", "{\"DisplayName\":\"Nameless\"}");
    WriteResource("Themes/WrongKind.json", "{\"Id\":\"W\",\"CoinsCost\":\"lots\"}");
    // A missing sprite costs a warning and stays in the list as an empty entry, so users of Blocks
    // have to expect null. Without prices the theme counts as free and sorts before the default by
    // id.
    WriteResource("Themes/Holes.json", "{\"Id\":\"Holes\",\"Blocks\":[\"Themes/Art/Nothing\"],\"Preview\":\"Themes/Nope\"}");
    const Engine::Ref<ThemeManager> themes = Launch<ThemeManager>();
    EXPECT_EQ(CatalogueIds(*themes), (std::vector<std::string>{"Holes", "Theme_25_ColorPalette"}));
    EXPECT_TRUE(LogContains(Engine::LogLevel::Error, "[BlockTheme] Resources/Themes/Broken.json: not valid JSON; theme left out"));
    EXPECT_TRUE(LogContains(Engine::LogLevel::Error, "[BlockTheme] Resources/Themes/NoId.json: field Id must name the theme"));
    EXPECT_TRUE(LogContains(Engine::LogLevel::Error, "[BlockTheme] Resources/Themes/WrongKind.json: field CoinsCost"));
    EXPECT_TRUE(LogContains(Engine::LogLevel::Warning, "[BlockTheme] Resources/Themes/Holes.json: no sprite at \"Themes/Art/Nothing\""));
    const ThemeManager::ThemePtr holes = themes->FindThemeById("holes");
    ASSERT_TRUE(holes);
    ASSERT_EQ(holes->Blocks.size(), 1u);
    EXPECT_FALSE(holes->Blocks[0]);
    EXPECT_FALSE(holes->Preview);
    EXPECT_EQ(holes->DisplayName, "");
}

} // namespace
} // namespace EffectsTest
