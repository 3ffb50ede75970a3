/*
 * Keeps one tutorial manager as the shared instance and records in the player preferences that the
 * tutorial is done.
 */
#include "Effects/TutorialManager.h"

#include "Engine/GameObject.h"
#include "Engine/PlayerPrefs.h"

namespace Kelvaro::Effects {

Engine::Ref<TutorialManager> TutorialManager::_instance;

Engine::Ref<TutorialManager> TutorialManager::Instance()
{
    return _instance;
}

void TutorialManager::Awake()
{
    // A later duplicate removes its whole game object, and the first manager stays the instance.
    if (_instance && _instance.Get() != this) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
}

void TutorialManager::MarkDone()
{
    Engine::PlayerPrefs::SetInt(PrefTutorialDone, 1);
    Engine::PlayerPrefs::Save();
    _isActive = false;
}

} // namespace Kelvaro::Effects
