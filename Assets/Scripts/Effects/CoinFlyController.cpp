#include "Effects/CoinFlyController.h"

namespace Kelvaro::Effects {

// No coin counter or fly layer is wired before the coin flights themselves, so nothing flies yet.
void CoinFlyController::Fire(Engine::Vector3, int) {}

} // namespace Kelvaro::Effects
