/*
 * Hands the account service one callback and, when it runs, asks five singleton managers in turn
 * to refresh themselves. A manager without an instance at that moment is skipped, so the others
 * still reload.
 */
#include "Effects/Progression/WipedStateReload.h"

#include "Backend/AccountService.h"
#include "Effects/Audio/AudioManager.h"
#include "Effects/Progression/DailyLoginManager.h"
#include "Effects/Progression/DailyMysteryManager.h"
#include "Effects/Progression/DailyQuestManager.h"
#include "Effects/Progression/ThemeManager.h"

namespace Kelvaro::Effects {

// Only a function pointer is passed, so no WipedStateReload object has to exist. A wipe that runs
// before this call does not reach ReloadServices through it.
void WipedStateReload::Install() { Backend::AccountService::SetWipeFollower(&ReloadServices); }

void WipedStateReload::ReloadServices()
{
    if (const auto audio = AudioManager::Instance()) {
        audio->ReloadSettings();
    }
    if (const auto login = DailyLoginManager::Instance()) {
        login->EvaluateStreak();
    }
    if (const auto mystery = DailyMysteryManager::Instance()) {
        mystery->EvaluateState();
    }
    if (const auto quests = DailyQuestManager::Instance()) {
        quests->ReloadAfterWipe();
    }
    if (const auto themes = ThemeManager::Instance()) {
        themes->ReloadAfterWipe();
    }
}

} // namespace Kelvaro::Effects
