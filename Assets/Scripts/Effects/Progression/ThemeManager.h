#pragma once

#include "Core/BlockTheme.h"
#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"
#include "Engine/Render/Sprite.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Kelvaro::Effects {

// The persistent block-theme manager on "ThemeManager_Auto": the catalogue of the theme assets under
// "Themes" in shop order, the player's ownership ledger, purchases and the equipped theme, whose block
// sprites the board and the shape renderer draw. It never touches a balance: a purchase reports what the
// caller must deduct. Theme ids compare ignoring case everywhere.
class ThemeManager : public Engine::Component {
public:
    using ThemePtr = std::shared_ptr<const Core::BlockTheme>;
    using SpritePtr = std::shared_ptr<const Engine::Sprite>;

    static constexpr const char* ObjectName = "ThemeManager_Auto";
    static constexpr const char* PrefThemeId = "kr_theme_id";
    static constexpr const char* DefaultThemeId = "Theme_25_ColorPalette";
    static constexpr const char* PrefOwnedThemes = "kr_owned_themes";
    static constexpr const char* PrefLedgerSchemaVersion = "kr_owned_themes_schema_version";
    // Ledgers of older schemas were filled by a faulty grant and are wiped on load.
    static constexpr int CurrentLedgerSchemaVersion = 2;

    static Engine::Ref<ThemeManager> Instance();
    // Start-up hook, before the first scene loads: the service, kept across scenes.
    static void AutoBootstrap();

    // The catalogue: free themes, then coin-priced, then gem-priced, cheaper first, then by id. Fixed
    // after waking, so the shop may address themes by index.
    const std::vector<ThemePtr>& AllThemes() const { return _allThemes; }
    // The equipped theme, or none when the catalogue is empty.
    const ThemePtr& Current() const { return _current; }

    // Loads the catalogue, migrates and loads the ledger, grants the free themes and equips the stored
    // theme or a fallback. Runs once, on waking.
    void ReloadThemes();
    // After the local wipe: the free themes owned and a fallback equipped, in memory only, so that
    // every wiped key stays missing until the player buys or equips.
    void ReloadAfterWipe();

    // The first catalogue theme with that id, or none.
    ThemePtr FindThemeById(const std::string& id) const;
    // Whether the ledger holds the id; the catalogue need not know it.
    bool IsOwned(const std::string& id) const;
    bool IsEquipped(const std::string& id) const;

    // Marks an affordable, unowned theme owned in the store without saving; the price goes to the out-value
    // of its currency and the caller deducts it and saves, so ownership and payment land in one save.
    // False, with both out-values 0, when the theme is unknown, owned or too dear. Neither equips nor
    // changes a balance.
    bool TryBuy(const std::string& id, std::int32_t availableGems, std::int32_t availableCoins,
                std::int32_t& gemsDeducted, std::int32_t& coinsDeducted);
    // The same with any number of coins available and one out-value, the price paid in either currency.
    bool TryBuy(const std::string& id, std::int32_t availableGems, std::int32_t& costDeducted);
    // Equips an owned theme and stores the id as given; an unknown or unowned theme changes nothing.
    void SetTheme(const std::string& id);

    // A block sprite of the equipped theme by the colour's bucket, or none (no theme, or one without sprites).
    SpritePtr GetSpriteForColor(const Engine::Color& color) const;
    // A block sprite of the equipped theme by the shape id's stable hash (the first sprite for an empty id),
    // so one shape looks alike wherever it is drawn; none without a theme or sprites.
    SpritePtr GetSpriteForShape(const std::string& shapeId) const;

protected:
    void Awake() override;

private:
    static Engine::SingletonSlot<ThemeManager> _instance;

    void LoadCatalogue();
    void MigrateLedger();
    void LoadOwnedFromPrefs();
    void GrantFreeThemes();
    // Adds the free themes not yet owned; true when any was added.
    bool AddFreeThemes();
    void EquipStoredOrFallback();
    void AddOwned(const std::string& id);
    void WriteOwnedToPrefs() const;
    SpritePtr BlockAt(std::int64_t index) const;

    std::vector<ThemePtr> _allThemes;
    ThemePtr _current;
    // In the order the ids first entered the ledger, which is the stored order.
    std::vector<std::string> _ownedIds;
};

} // namespace Kelvaro::Effects
