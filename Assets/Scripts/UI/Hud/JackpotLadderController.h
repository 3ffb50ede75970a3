#pragma once

#include "Core/JackpotTier.h"
#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Routines/Routine.h"

#include <utility>
#include <vector>

namespace Engine {
class Image;
class Text;
}

namespace Kelvaro::Core {
class GameState;
}

namespace Kelvaro::UI {

// The ladder of the four jackpot meters: prize, fill bar and name per pill.
class JackpotLadderController : public Engine::Component {
public:
    struct Pill {
        Core::JackpotTier tier = Core::JackpotTier::Mini;
        Engine::Ref<Engine::Text> nameText;
        Engine::Ref<Engine::Text> valueText;
        Engine::Ref<Engine::Image> fillBar;
    };

    static constexpr float NearFull = 0.8f;
    static constexpr float PulseSeconds = 0.6f;
    static constexpr Engine::Color Gold{1.0f, 0.95f, 0.45f, 1.0f};

    // --- Set in the scene ---
    std::vector<Pill> pills;

    void Bind(const Core::GameState& state);
    // A short scale pulse on every pill of that meter; the caller does not wait.
    void PulseTier(Core::JackpotTier tier);

private:
    // The colour each fill bar had before it was first tinted, so the tint never accumulates.
    std::vector<std::pair<Engine::Ref<Engine::Image>, Engine::Color>> _barRestColors;

    void BindPill(const Pill& pill, const Core::GameState& state);
    void Tint(const Engine::Ref<Engine::Image>& bar, float fill);
    Engine::Color RestColor(const Engine::Ref<Engine::Image>& bar);
    Engine::Routine PulseRoutine(Pill pill);
};

} // namespace Kelvaro::UI
