#include "Effects/Progression/TutorialManager.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace Kelvaro::Effects {

Engine::SingletonSlot<TutorialManager> TutorialManager::_instance;

Engine::Ref<TutorialManager> TutorialManager::Instance()
{
    return _instance.Get();
}

void TutorialManager::Awake()
{
    if (!_instance.Claim(*this)) {
        return;
    }
}

void TutorialManager::MarkDone()
{
    Engine::PlayerPrefs::SetInt(PrefTutorialDone, 1);
    Engine::PlayerPrefs::Save();
    _isActive = false;
}

} // namespace Kelvaro::Effects
