#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Text;
class Transform;
}

namespace Kelvaro::Scenes {

// The menu's account-deletion modal: the question with its cancel and delete buttons, a spinner while the
// server deletes the account, a farewell once it has, and one status line under whichever is shown.
class MenuAccountLayout {
public:
    struct Built {
        // The modal root, hidden; the account part shows and hides it.
        Engine::Ref<Engine::GameObject> modal;
        Engine::Ref<Engine::Button> confirmButton;
        Engine::Ref<Engine::Button> cancelButton;
        Engine::Ref<Engine::Text> statusText;
        Engine::Ref<Engine::GameObject> confirmView;
        Engine::Ref<Engine::GameObject> inFlightView;
        Engine::Ref<Engine::GameObject> doneView;
    };

    static Built Build(const Engine::Ref<Engine::Transform>& root);
};

} // namespace Kelvaro::Scenes
