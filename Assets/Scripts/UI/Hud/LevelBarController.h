#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"

#include <string>

namespace Engine {
class Image;
class Text;
}

namespace Kelvaro::Core {
class GameData;
class GameState;
class LevelDefinition;
}

namespace Kelvaro::UI {

// The current level's number, name, goal and progress fill.
class LevelBarController : public Engine::Component {
public:
    // --- Set in the scene ---
    Engine::Ref<Engine::Text> numberText;
    Engine::Ref<Engine::Text> goalText;
    Engine::Ref<Engine::Image> fillBar;
    Engine::Ref<Engine::Text> progressText;

    void Bind(const Core::GameState& state, const Core::GameData& data);
    static std::string GoalText(const Core::LevelDefinition& lv);
};

} // namespace Kelvaro::UI
