#pragma once

#include "Core/Int2.h"
#include "Core/LineClearOutcome.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Base/Vector3.h"
#include "Engine/Objects/Ref.h"

#include <vector>

namespace Engine {
class Camera;
}

namespace Kelvaro::Gameplay {

class GameManager;

// The game manager's placement: reel taps, the drag and the origin cell it would land on, the
// placement itself, the ghost's snap, the board's danger level and the line clear with its combo.
// Remembers the last origin a drag could land on; the manager passes itself to each call.
class PiecePlacement {
public:
    void OnReelTap(GameManager& manager, int idx);
    void BeginDragFromReel(GameManager& manager, int reelIdx);
    bool OnDragOverScreenPoint(GameManager& manager, Engine::Vector2 screenPos,
                               const Engine::Ref<Engine::Camera>& uiCamera);
    void EndDragAtScreenPoint(GameManager& manager, int reelIdx, Engine::Vector2 screenPos,
                              const Engine::Ref<Engine::Camera>& uiCamera);
    void TryPlaceAt(GameManager& manager, int x, int y);
    bool TryComputeSnappedGhostPos(const GameManager& manager, Engine::Vector2 screenPos,
                                   const Engine::Ref<Engine::Camera>& uiCamera, Engine::Vector3& worldPos) const;
    static void UpdateBoardDangerLevel(GameManager& manager);
    static void ResolveLineClear(GameManager& manager, const std::vector<int>& rows, const std::vector<int>& cols,
                                 int totalLines);

private:
    // Adds to the run's score and the lifetime score alike.
    static void AddScore(GameManager& manager, int points);
    // The origin of the selected piece drawn centred on the point; false off the board.
    static bool TryGetDragOrigin(const GameManager& manager, Engine::Vector2 screenPos,
                                 const Engine::Ref<Engine::Camera>& uiCamera, Core::Int2& origin);
    // The combo of every clear after the first one of a tray.
    static void PayCombo(GameManager& manager, const Core::LineClearOutcome& clear);
    void ForgetDragOrigin();

    Core::Int2 _lastValidOrigin{-1, -1};
};

} // namespace Kelvaro::Gameplay
