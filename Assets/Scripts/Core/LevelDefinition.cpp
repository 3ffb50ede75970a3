/*
 * Derives the two-star gem bonus from the three-star one by integer division: 30 gives 10, and 20
 * gives 6.
 */
#include "Core/LevelDefinition.h"

namespace Kelvaro::Core {

int LevelDefinition::GemBonus2Star() const
{
    return GemBonus3Star / 3;
}

} // namespace Kelvaro::Core
