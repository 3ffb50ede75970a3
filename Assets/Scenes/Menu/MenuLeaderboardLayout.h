#pragma once

#include "Engine/Objects/Ref.h"
#include "UI/Menu/LeaderboardController.h"

#include <string>

namespace Engine {
class Button;
class GameObject;
class Transform;
}

namespace Kelvaro::Scenes {

// The menu's leaderboard modal: the board tabs and the friends toggle over a scrolling list that the
// controller fills, a loading spinner, the empty-state line and the player's own-place banner.
class MenuLeaderboardLayout {
public:
    struct Built {
        // The modal root, hidden; the menu shows and hides it.
        Engine::Ref<Engine::GameObject> modal;
        Engine::Ref<Engine::Button> closeButton;
        Engine::Ref<UI::LeaderboardController> controller;
    };

    static Built Build(const Engine::Ref<Engine::Transform>& root);
    // One empty row of the list: its plate, and the rank, name and score labels on it.
    static UI::LeaderboardController::RowParts BuildRow(const Engine::Ref<Engine::Transform>& list, const std::string& name);
};

} // namespace Kelvaro::Scenes
