#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Ref.h"

namespace Engine {
class Image;
class Text;
}

namespace Kelvaro::Core {
class MissionState;
}

namespace Kelvaro::UI {

// One mission's label, count and fill, edited by the scene inside the missions panel's list.
class MissionRow {
public:
    static constexpr Engine::Color DoneLabelColor{0.6f, 0.75f, 0.9f, 0.5f};

    // --- Set in the scene ---
    Engine::Ref<Engine::Text> labelText;
    Engine::Ref<Engine::Text> progressText;
    Engine::Ref<Engine::Image> fillBar;

    void Bind(const Core::MissionState& m);

private:
    // The label's own colour, taken at the first bind, so a mission that is no longer done shows it again.
    Engine::Color _labelColor;
    bool _labelColorKnown = false;

    void BindParts(const Core::MissionState& m);
    void ShowDone(bool done);
};

} // namespace Kelvaro::UI
