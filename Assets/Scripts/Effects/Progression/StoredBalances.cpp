/*
 * Reads each balance, adds with saturation and writes it back, so an overflowing sum stops at the
 * limit instead of wrapping to negative.
 */
#include "Effects/Progression/StoredBalances.h"

#include "Core/Saturating.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace Kelvaro::Effects {

namespace {

void AddTo(const char* key, std::int32_t amount)
{
    Engine::PlayerPrefs::SetInt(key, Core::AddSaturated(Engine::PlayerPrefs::GetInt(key, 0), amount));
}

} // namespace

void StoredBalances::Add(std::int32_t coins, std::int32_t gems)
{
    AddTo(PrefCoins, coins);
    AddTo(PrefGems, gems);
}

} // namespace Kelvaro::Effects
