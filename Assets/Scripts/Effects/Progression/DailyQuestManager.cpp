#include "Effects/Progression/DailyQuestManager.h"

#include "Engine/Objects/GameObject.h"

namespace Kelvaro::Effects {

Engine::SingletonSlot<DailyQuestManager> DailyQuestManager::_instance;

Engine::Ref<DailyQuestManager> DailyQuestManager::Instance()
{
    return _instance.Get();
}

void DailyQuestManager::Awake()
{
    if (!_instance.Claim(*this)) {
        return;
    }
}

// Today's quests are rolled by the quest feature itself; until then today holds no quest of any id.
void DailyQuestManager::BumpProgress(const std::string&, int) {}

void DailyQuestManager::SetProgress(const std::string&, int) {}

} // namespace Kelvaro::Effects
