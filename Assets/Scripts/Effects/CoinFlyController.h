#pragma once

#include "Engine/Component.h"
#include "Engine/Vector3.h"

namespace Kelvaro::Effects {

// Coins flying from a world position to the coin counter.
class CoinFlyController : public Engine::Component {
public:
    void Fire(Engine::Vector3 sourceWorldPos, int count);
};

} // namespace Kelvaro::Effects
