#include "Gameplay/ProgressStore.h"

#include "Backend/TokenWallet.h"
#include "Core/Saturating.h"
#include "Engine/Base/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/IntegerText.h"
#include "Gameplay/GameManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace Kelvaro::Gameplay {

namespace {

using Engine::PlayerPrefs;

// Reads a stored 64-bit counter; the field keeps its value when the text is not a whole decimal integer.
void ReadCounter(const std::string& key, std::int64_t& field)
{
    if (!PlayerPrefs::HasKey(key)) {
        return;
    }
    if (const std::optional<std::int64_t> parsed =
            Engine::IntegerText::Parse<std::int64_t>(PlayerPrefs::GetString(key, ""))) {
        field = *parsed;
    }
}

void ReadInt(const std::string& key, int& field, int minimum)
{
    if (PlayerPrefs::HasKey(key)) {
        field = std::max(minimum, PlayerPrefs::GetInt(key, field));
    }
}

// The game never stores a negative balance; one found reads as 0, with a warning naming the key.
void ReadBalance(const std::string& key, int& field)
{
    if (PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key, 0) < 0) {
        Engine::Log::Warning("[ProgressStore] " + key + " held " + std::to_string(PlayerPrefs::GetInt(key, 0)) + "; read as 0");
    }
    ReadInt(key, field, 0);
}

} // namespace

void ProgressStore::Load(Core::GameState& state)
{
    ReadBalance(GameManager::PrefCoins, state.Coins);
    ReadBalance(GameManager::PrefGems, state.Gems);
    state.LoyaltyTokens = Backend::TokenWallet::Balance();
    ReadCounter(GameManager::PrefLastLogin, state.LastDailyLoginUtcTicks);
    ReadCounter(GameManager::PrefLifetimeEarned, state.LifetimeTokensEarned);
    ReadCounter(GameManager::PrefLifetimeRedeemed, state.LifetimeTokensRedeemed);
    ReadInt(GameManager::PrefCurrentLevel, state.CurrentLevel, 1);
    ReadInt(GameManager::PrefLevelProg, state.LevelProg, 0);
    ReadInt(GameManager::PrefLevelSpins, state.LevelSpins, 0);
    ReadInt(GameManager::PrefTotalStars, state.TotalStars, 0);
    ReadInt(GameManager::PrefScore, state.LifetimeScore, 0);
}

void ProgressStore::RememberStored()
{
    _stored = {PlayerPrefs::GetInt(GameManager::PrefCoins, 0), PlayerPrefs::GetInt(GameManager::PrefGems, 0)};
}

// The level-up modal pays a level's rewards before its continue advances the level; a save in between
// (autosave, quit, leaving the scene) stores the level as passed, so no later start reopens it and
// pays it again.
void ProgressStore::Save(Core::GameState& state, bool levelRewardsPaid, int coinsOnHold)
{
    MergeOutsideWrites(state);
    state.LoyaltyTokens = Backend::TokenWallet::Balance();
    const int storedCoins = Core::AddSaturated(state.Coins, coinsOnHold);
    PlayerPrefs::SetInt(GameManager::PrefCoins, storedCoins);
    PlayerPrefs::SetInt(GameManager::PrefGems, state.Gems);
    PlayerPrefs::SetString(GameManager::PrefLastLogin, std::to_string(state.LastDailyLoginUtcTicks));
    PlayerPrefs::SetString(GameManager::PrefLifetimeEarned, std::to_string(state.LifetimeTokensEarned));
    PlayerPrefs::SetString(GameManager::PrefLifetimeRedeemed, std::to_string(state.LifetimeTokensRedeemed));
    PlayerPrefs::SetInt(GameManager::PrefCurrentLevel,
                        levelRewardsPaid ? Core::AddSaturated(state.CurrentLevel, 1) : state.CurrentLevel);
    PlayerPrefs::SetInt(GameManager::PrefLevelProg, levelRewardsPaid ? 0 : state.LevelProg);
    PlayerPrefs::SetInt(GameManager::PrefLevelSpins, levelRewardsPaid ? 0 : state.LevelSpins);
    PlayerPrefs::SetInt(GameManager::PrefTotalStars, state.TotalStars);
    PlayerPrefs::SetInt(GameManager::PrefScore, state.LifetimeScore);
    _stored = {storedCoins, state.Gems};
    PlayerPrefs::Save();
}

// Other writers (daily rewards) change these keys while the play scene is open; their change since
// our last load or save is added to our copy, not lost. Tokens have an owner of their own and are
// only read back.
void ProgressStore::MergeOutsideWrites(Core::GameState& state) const
{
    const auto merge = [](const std::string& key, int known, int& field) {
        if (!PlayerPrefs::HasKey(key)) {
            return;
        }
        const std::int64_t stored = PlayerPrefs::GetInt(key, known);
        field = Core::SaturateToInt32(field + (stored - known));
    };
    merge(GameManager::PrefCoins, _stored.coins, state.Coins);
    merge(GameManager::PrefGems, _stored.gems, state.Gems);
}

int ProgressStore::HighScore()
{
    return PlayerPrefs::GetInt(GameManager::PrefHighScore, 0);
}

int ProgressStore::StoreHighScore(int score)
{
    const int stored = HighScore();
    if (stored >= score) {
        return stored;
    }
    PlayerPrefs::SetInt(GameManager::PrefHighScore, score);
    PlayerPrefs::Save();
    return score;
}

int ProgressStore::CountRunStart()
{
    // A stored count at the int maximum stays there rather than wrapping.
    const int run = Core::AddSaturated(PlayerPrefs::GetInt(GameManager::PrefPrefillCounter, 0), 1);
    PlayerPrefs::SetInt(GameManager::PrefPrefillCounter, run);
    return run;
}

} // namespace Kelvaro::Gameplay
