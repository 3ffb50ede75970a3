/*
 * Esc is handed to the button as a press, while the listener added in Awake leads clicks to
 * OnClick, which loads the menu scene.
 */
#include "UI/Hud/BackToMenuButton.h"

#include "Effects/Audio/AudioManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Events/Keyboard.h"
#include "Engine/Objects/SceneManager.h"

namespace Kelvaro::UI {

void BackToMenuButton::Awake()
{
    Engine::Ref<BackToMenuButton> self = this;
    // The captured reference is tested first, so a click outliving this component does nothing.
    GetComponent<Engine::Button>()->onClick.AddListener([self] {
        if (self) {
            self->OnClick();
        }
    });
}

void BackToMenuButton::Update()
{
    if (Engine::Keyboard::WasPressed(Engine::Keyboard::Escape)) {
        GetComponent<Engine::Button>()->Press();
    }
}

void BackToMenuButton::OnClick()
{
    // Without an audio manager the scene still loads.
    if (Engine::Ref<Effects::AudioManager> audio = Effects::AudioManager::Instance()) {
        audio->PlayClick();
    }
    Engine::Log::Info("[BackBtn] Returning to Menu scene…");
    Engine::SceneManager::LoadScene(menuSceneName);
}

} // namespace Kelvaro::UI
