/*
 * Polls the keyboard at each update and runs the matching game manager command from a table, so a
 * new shortcut needs just one more row.
 */
#include "Gameplay/DeveloperKeys.h"

#include "Engine/Events/Keyboard.h"
#include "Gameplay/GameManager.h"

#include <array>

namespace Kelvaro::Gameplay {

namespace {

struct DeveloperCommand {
    char key;
    // A member function pointer, called on the instance found in the same update.
    void (GameManager::*command)();
};

constexpr std::array<DeveloperCommand, 4> Commands{{
    {'1', &GameManager::DebugFillTray},
    {'2', &GameManager::DebugFillTrayPower},
    {'3', &GameManager::DebugSpinNow},
    {'4', &GameManager::DebugAddCoins},
}};

} // namespace

void DeveloperKeys::Update()
{
    Engine::Ref<GameManager> gm = GameManager::Instance();
    if (!gm) {
        return;
    }
    // There is no early exit, so several keys pressed together run their commands in table order.
    for (const DeveloperCommand& command : Commands) {
        if (Engine::Keyboard::WasPressed(command.key)) {
            ((*gm).*command.command)();
        }
    }
}

} // namespace Kelvaro::Gameplay
