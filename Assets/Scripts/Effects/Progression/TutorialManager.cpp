/*
 * Keeps the finished flag in the preference store and the running flag in memory; MarkDone and
 * Reset share one path that changes both.
 */
#include "Effects/Progression/TutorialManager.h"

#include "Engine/Storage/PlayerPrefs.h"

namespace Kelvaro::Effects {

Engine::SingletonSlot<TutorialManager> TutorialManager::_instance;

Engine::Ref<TutorialManager> TutorialManager::Instance()
{
    return _instance.Get();
}

void TutorialManager::AutoBootstrap()
{
    _instance.CreatePersistent(ObjectName);
}

void TutorialManager::Awake()
{
    _instance.ClaimPersistent(*this);
}

bool TutorialManager::IsDone() const
{
    // A missing key reads as 0, so a new player counts as not done.
    return Engine::PlayerPrefs::GetInt(PrefDone, 0) == 1;
}

void TutorialManager::MarkDone()
{
    StoreDone(1);
}

void TutorialManager::Reset()
{
    StoreDone(0);
}

void TutorialManager::StoreDone(int value)
{
    Engine::PlayerPrefs::SetInt(PrefDone, value);
    Engine::PlayerPrefs::Save();
    // Finishing and resetting both stop a running tutorial.
    _isActive = false;
}

} // namespace Kelvaro::Effects
