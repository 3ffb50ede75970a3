#pragma once

#include "Core/Tier.h"
#include "Engine/Component.h"
#include "Engine/Routine.h"
#include "Engine/RoutineHandle.h"

#include <array>
#include <memory>
#include <string>

namespace Kelvaro::Core {
class GameData;
}

namespace Kelvaro::UI {

// The banner of a three-of-a-kind payout: shape faces, name and coins, faded in, held and faded out.
class PayoutBannerController : public Engine::Component {
public:
    // --- Set in the scene ---
    float fadeSeconds = 0.2f;
    float holdSeconds = 1.8f;

    // Kept for the shape look-ups of later banners.
    void SetData(std::shared_ptr<const Core::GameData> data);
    // Ends when the banner's show routine ends, at once when the banner is not active and enabled.
    Engine::Routine Show(std::array<std::string, 3> shapeIds, std::string bannerName, int coins, Core::Tier tier);

    bool IsShowing() const { return _showRoutine.IsRunning(); }

private:
    std::shared_ptr<const Core::GameData> _data;
    Engine::RoutineHandle _showRoutine;

    Engine::Routine ShowRoutine();
};

} // namespace Kelvaro::UI
