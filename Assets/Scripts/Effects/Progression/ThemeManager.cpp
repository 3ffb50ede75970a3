/*
 * Keeps the theme catalogue, the list of owned theme ids and the equipped theme in step with the
 * preference store. Loading runs in a fixed order, from catalogue through ledger to equipped
 * theme, since each stage relies on the ones before. Purchases extend the ledger and report a
 * price, while equipping is a separate step that demands ownership. The sprite lookups then read
 * the equipped theme and turn a colour or shape id into one of its blocks.
 */
#include "Effects/Progression/ThemeManager.h"

#include "Core/ColorPalette.h"
#include "Effects/Progression/BlockThemeAsset.h"
#include "Engine/Base/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/StableHash.h"
#include "Engine/Text/TextFormat.h"

#include <algorithm>
#include <limits>
#include <string_view>

namespace Kelvaro::Effects {

Engine::SingletonSlot<ThemeManager> ThemeManager::_instance;

Engine::Ref<ThemeManager> ThemeManager::Instance()
{
    return _instance.Get();
}

void ThemeManager::AutoBootstrap()
{
    _instance.CreatePersistent(ObjectName);
}

void ThemeManager::Awake()
{
    if (_instance.ClaimPersistent(*this)) {
        ReloadThemes();
    }
}

// The order matters. An outdated ledger must be wiped before it is read, free themes are granted
// by comparing the catalogue with the ids just read, and equipping needs both the catalogue and
// the finished ownership list.
void ThemeManager::ReloadThemes()
{
    LoadCatalogue();
    MigrateLedger();
    LoadOwnedFromPrefs();
    GrantFreeThemes();
    EquipStoredOrFallback();
    Engine::Log::Info(Engine::TextFormat::Format("[ThemeManager] Loaded {0} themes · owned={1} · current={2}",
                                                 static_cast<int>(_allThemes.size()), static_cast<int>(_ownedIds.size()),
                                                 _current ? _current->Id : std::string("<none>")));
}

void ThemeManager::LoadCatalogue()
{
    _allThemes = BlockThemeAsset::LoadAll();
    // Stable, so themes the comparison treats as equal keep the order in which they were loaded.
    std::stable_sort(_allThemes.begin(), _allThemes.end(), [](const ThemePtr& a, const ThemePtr& b) {
        return Core::BlockTheme::CompareForCatalogue(a.get(), b.get()) < 0;
    });
}

// A fresh install has no ledger to wipe: it only records the schema its ledger will be written in.
void ThemeManager::MigrateLedger()
{
    if (!Engine::PlayerPrefs::HasKey(PrefLedgerSchemaVersion) && !Engine::PlayerPrefs::HasKey(PrefOwnedThemes)) {
        Engine::PlayerPrefs::SetInt(PrefLedgerSchemaVersion, CurrentLedgerSchemaVersion);
        return;
    }
    // A ledger without a version counts as schema 1, which is below 2, so it is wiped like any
    // other old one.
    const int stored = Engine::PlayerPrefs::GetInt(PrefLedgerSchemaVersion, 1);
    if (stored >= CurrentLedgerSchemaVersion) {
        return;
    }
    // The ledger and its new version are saved together, so the wipe does not repeat on the next
    // launch. The stored theme id stays; if its theme is no longer owned, EquipStoredOrFallback
    // turns to the default.
    Engine::PlayerPrefs::DeleteKey(PrefOwnedThemes);
    Engine::PlayerPrefs::SetInt(PrefLedgerSchemaVersion, CurrentLedgerSchemaVersion);
    Engine::PlayerPrefs::Save();
    Engine::Log::Info(Engine::TextFormat::Format(
        "[ThemeManager] Migrated ownership ledger v{0} → v{1} (wiped previously-corrupt auto-owned set).", stored,
        CurrentLedgerSchemaVersion));
}

void ThemeManager::LoadOwnedFromPrefs()
{
    _ownedIds.clear();
    const std::string stored = Engine::PlayerPrefs::GetString(PrefOwnedThemes, "");
    std::string_view rest = stored;
    // Takes one comma-separated piece per round; without a further comma the piece is the whole
    // rest and the loop ends. Blank pieces are dropped and AddOwned skips repeats, so "A, ,a,B"
    // gives A and B. The views point into the local text, which has to outlive the loop.
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view piece = Engine::TextFormat::Trim(rest.substr(0, comma));
        if (!piece.empty()) {
            AddOwned(std::string(piece));
        }
        rest = comma == std::string_view::npos ? std::string_view{} : rest.substr(comma + 1);
    }
}

void ThemeManager::GrantFreeThemes()
{
    // Nothing is written when every free theme is already owned, so an ordinary launch leaves the
    // stored ledger alone.
    if (AddFreeThemes()) {
        WriteOwnedToPrefs();
        Engine::PlayerPrefs::Save();
    }
}

bool ThemeManager::AddFreeThemes()
{
    bool added = false;
    for (const ThemePtr& theme : _allThemes) {
        if (theme && theme->IsFree() && !IsOwned(theme->Id)) {
            AddOwned(theme->Id);
            added = true;
        }
    }
    return added;
}

void ThemeManager::ReloadAfterWipe()
{
    LoadCatalogue();
    _ownedIds.clear();
    AddFreeThemes();
    EquipStoredOrFallback();
}

// The fallbacks leave the stored id alone: only an equip by the player writes it.
void ThemeManager::EquipStoredOrFallback()
{
    // Three steps down: an unknown stored id gives way to the default theme, an unowned theme does
    // too, and if the default is not in the catalogue the first entry is taken. Neither fallback
    // has to be owned, so a theme is equipped whenever the catalogue has one.
    _current = FindThemeById(Engine::PlayerPrefs::GetString(PrefThemeId, DefaultThemeId));
    if (!_current) {
        _current = FindThemeById(DefaultThemeId);
    }
    if (_current && !IsOwned(_current->Id)) {
        _current = FindThemeById(DefaultThemeId);
    }
    if (!_current && !_allThemes.empty()) {
        _current = _allThemes.front();
    }
}

void ThemeManager::AddOwned(const std::string& id)
{
    // Keeps the ledger free of repeats, including ids that differ only in case; the spelling that
    // came first stays.
    if (!IsOwned(id)) {
        _ownedIds.push_back(id);
    }
}

void ThemeManager::WriteOwnedToPrefs() const
{
    std::string joined;
    for (const std::string& id : _ownedIds) {
        // The comma is the separator LoadOwnedFromPrefs splits on, so a theme id must not contain
        // one.
        joined += (joined.empty() ? "" : ",") + id;
    }
    Engine::PlayerPrefs::SetString(PrefOwnedThemes, joined);
}

ThemeManager::ThemePtr ThemeManager::FindThemeById(const std::string& id) const
{
    if (id.empty()) {
        return nullptr;
    }
    const auto match = std::find_if(_allThemes.begin(), _allThemes.end(), [&id](const ThemePtr& theme) {
        return theme && Core::BlockTheme::IdsEqual(theme->Id, id);
    });
    return match == _allThemes.end() ? nullptr : *match;
}

bool ThemeManager::IsOwned(const std::string& id) const
{
    // An empty id is never owned, whatever the ledger holds.
    return !id.empty() && std::any_of(_ownedIds.begin(), _ownedIds.end(),
                                      [&id](const std::string& owned) { return Core::BlockTheme::IdsEqual(owned, id); });
}

bool ThemeManager::IsEquipped(const std::string& id) const
{
    return _current && Core::BlockTheme::IdsEqual(_current->Id, id);
}

bool ThemeManager::TryBuy(const std::string& id, std::int32_t availableGems, std::int32_t availableCoins,
                          std::int32_t& gemsDeducted, std::int32_t& coinsDeducted)
{
    // Cleared before any check, so each refusal below returns with nothing to deduct.
    gemsDeducted = 0;
    coinsDeducted = 0;
    const ThemePtr theme = FindThemeById(id);
    if (!theme) {
        return false;
    }
    if (IsOwned(theme->Id)) {
        Engine::Log::Info("[ThemeManager] Buy skipped — already owned: " + id);
        return false;
    }
    // At most one price is set. With a cost of 500 coins, 499 are refused, while 500 are enough
    // and leave coinsDeducted at 500 and gemsDeducted at 0. A theme in neither price tier passes
    // through with both at 0.
    if (theme->Tier() == Core::BlockTheme::PriceTier::Coins) {
        if (availableCoins < theme->CoinsCost) {
            Engine::Log::Info(Engine::TextFormat::Format("[ThemeManager] Buy failed — not enough coins for {0} (need {1}, have {2})",
                                                         id, theme->CoinsCost, availableCoins));
            return false;
        }
        coinsDeducted = theme->CoinsCost;
    } else if (theme->Tier() == Core::BlockTheme::PriceTier::Gems) {
        if (availableGems < theme->GemsCost) {
            Engine::Log::Info(Engine::TextFormat::Format("[ThemeManager] Buy failed — not enough gems for {0} (need {1}, have {2})",
                                                         id, theme->GemsCost, availableGems));
            return false;
        }
        gemsDeducted = theme->GemsCost;
    }
    // Uses the catalogue's spelling of the id, not the caller's, which may differ in case.
    AddOwned(theme->Id);
    WriteOwnedToPrefs();
    Engine::Log::Info(Engine::TextFormat::Format("[ThemeManager] Bought theme {0} for gems={1} coins={2}", id, gemsDeducted,
                                                 coinsDeducted));
    return true;
}

bool ThemeManager::TryBuy(const std::string& id, std::int32_t availableGems, std::int32_t& costDeducted)
{
    std::int32_t gemsDeducted = 0;
    std::int32_t coinsDeducted = 0;
    const bool bought =
        TryBuy(id, availableGems, std::numeric_limits<std::int32_t>::max(), gemsDeducted, coinsDeducted);
    // At most one of the two is above 0, so this picks the price actually charged, or 0 for a
    // theme without one.
    costDeducted = gemsDeducted > 0 ? gemsDeducted : coinsDeducted;
    return bought;
}

void ThemeManager::SetTheme(const std::string& id)
{
    const ThemePtr theme = FindThemeById(id);
    if (!theme) {
        return;
    }
    if (!IsOwned(theme->Id)) {
        Engine::Log::Warning("[ThemeManager] Refusing to equip un-owned theme: " + id);
        return;
    }
    // Changed only after both checks, so a refused call keeps the previous theme and its stored
    // id.
    _current = theme;
    Engine::PlayerPrefs::SetString(PrefThemeId, id);
    Engine::PlayerPrefs::Save();
    Engine::Log::Info("[ThemeManager] Theme set → " + id);
}

// The non-negative remainder, so a negative hash still picks an entry.
ThemeManager::SpritePtr ThemeManager::BlockAt(std::int64_t index) const
{
    // Callers must have checked that a theme is equipped and has blocks, as a count of 0 would
    // divide by zero. With 5 blocks, index 7 gives 2, and index -3 gives -3, then 2 after adding
    // 5.
    const auto count = static_cast<std::int64_t>(_current->Blocks.size());
    return _current->Blocks[static_cast<std::size_t>(((index % count) + count) % count)];
}

ThemeManager::SpritePtr ThemeManager::GetSpriteForColor(const Engine::Color& color) const
{
    if (!_current || _current->Blocks.empty()) {
        return nullptr;
    }
    return BlockAt(Core::ColorPalette::IndexOf(color));
}

ThemeManager::SpritePtr ThemeManager::GetSpriteForShape(const std::string& shapeId) const
{
    if (!_current || _current->Blocks.empty()) {
        return nullptr;
    }
    if (shapeId.empty()) {
        return _current->Blocks.front();
    }
    return BlockAt(Engine::StableHash::Of(shapeId));
}

} // namespace Kelvaro::Effects
