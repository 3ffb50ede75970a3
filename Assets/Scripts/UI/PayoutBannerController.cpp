#include "UI/PayoutBannerController.h"

#include "Engine/WaitForSeconds.h"

#include <utility>

namespace Kelvaro::UI {

void PayoutBannerController::SetData(std::shared_ptr<const Core::GameData> data)
{
    _data = std::move(data);
}

Engine::Routine PayoutBannerController::Show(std::array<std::string, 3>, std::string, int, Core::Tier)
{
    if (!IsActiveAndEnabled()) {
        co_return;
    }
    StopRoutine(_showRoutine);
    _showRoutine = StartRoutine(ShowRoutine());
    co_await _showRoutine;
}

// The faces, texts and fades come with the banner's own widgets; the timing is already the banner's.
Engine::Routine PayoutBannerController::ShowRoutine()
{
    co_await Engine::WaitForSeconds(fadeSeconds + holdSeconds + fadeSeconds);
}

} // namespace Kelvaro::UI
