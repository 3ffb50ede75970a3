/*
 * Answers small questions about the player's state by scanning its arrays and lists on every call;
 * nothing is cached, so direct writes to the public fields show at once.
 */
#include "Core/GameState.h"

#include <algorithm>
#include <utility>

namespace Kelvaro::Core {

bool GameState::TrayEmpty() const
{
    return std::none_of(Pieces.begin(), Pieces.end(), [](const PiecePtr& piece) { return piece != nullptr; });
}

int GameState::HeldCount() const
{
    // Counts the hold flags alone, whether or not a piece lies in the slot.
    return static_cast<int>(std::count(Held.begin(), Held.end(), true));
}

// The mutable lookups share the const ones; the state itself is mutable here, so the cast is sound.
JackpotState* GameState::GetJackpot(JackpotTier tier)
{
    return const_cast<JackpotState*>(std::as_const(*this).GetJackpot(tier));
}

const JackpotState* GameState::GetJackpot(JackpotTier tier) const
{
    auto found = std::find_if(Jackpots.begin(), Jackpots.end(), [tier](const JackpotState& meter) { return meter.Tier == tier; });
    // The pointer leads into the vector: do not keep it across a change to the list, which may
    // move its elements.
    return found == Jackpots.end() ? nullptr : &*found;
}

MissionState* GameState::GetMission(const std::string& id)
{
    return const_cast<MissionState*>(std::as_const(*this).GetMission(id));
}

const MissionState* GameState::GetMission(const std::string& id) const
{
    auto found = std::find_if(Missions.begin(), Missions.end(), [&id](const MissionState& mission) { return mission.Id == id; });
    return found == Missions.end() ? nullptr : &*found;
}

} // namespace Kelvaro::Core
