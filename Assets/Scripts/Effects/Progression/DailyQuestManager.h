#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"

#include <string>

namespace Kelvaro::Effects {

// The persistent daily-quest manager: today's three quests and their progress.
class DailyQuestManager : public Engine::Component {
public:
    static Engine::Ref<DailyQuestManager> Instance();

    // Adds to the first unclaimed quest of today with that id, capped at its goal.
    void BumpProgress(const std::string& questId, int amount);
    // Raises the first unclaimed quest with that id to the value; never lowers it.
    void SetProgress(const std::string& questId, int absoluteValue);

protected:
    void Awake() override;

private:
    static Engine::SingletonSlot<DailyQuestManager> _instance;
};

} // namespace Kelvaro::Effects
