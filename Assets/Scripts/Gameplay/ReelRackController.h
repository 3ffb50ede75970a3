#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"

#include <array>
#include <string>
#include <vector>

namespace Kelvaro::Gameplay {

class GameManager;
class ReelView;

// The rack of the three reels: keeps faces and display states in step with the tray and the
// selection, forwards reel taps, and plays the staggered spin.
class ReelRackController : public Engine::Component {
public:
    // --- Set in the scene ---
    // Reel views by reel index; only the first three are used and a missing one is skipped.
    std::vector<Engine::Ref<ReelView>> reels = std::vector<Engine::Ref<ReelView>>(ReelCount);
    // Seconds between the starts of successive reels in a spin.
    float spinStagger = 0.08f;

    static constexpr int ReelCount = 3;
    // How long each reel cycles before it lands.
    static constexpr std::array<float, ReelCount> SpinDurations{0.3f, 0.4f, 0.5f};
    // Kept after the last stagger so the spin ends as the middle reel settles.
    static constexpr float SpinTail = 0.12f;

    void Init(Engine::Ref<GameManager> gm);
    // Re-reads the tray and the selection.
    void SyncFromState();
    // Lands each reel on its target; the caller waits for the routine.
    Engine::Routine PlaySpinAnimation(std::array<std::string, 3> targets, std::array<bool, 3> held);

private:
    static Engine::Routine SpinCo(Engine::Ref<ReelRackController> self, std::array<std::string, 3> targets);
    void OnReelTapped(int idx);
    int UsedReelCount() const;

    Engine::Ref<GameManager> _gm;
    std::array<std::string, ReelCount> _lastFace;
};

} // namespace Kelvaro::Gameplay
