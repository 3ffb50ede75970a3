#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Kelvaro::Effects {

// The persistent daily quests on "DailyQuestManager_Auto": three quests per UTC date drawn from a pool of
// eight, advanced by the game manager's reports and claimed from the menu into the stored balances. The
// list is kept in the preference store as compact JSON with the day stamp of its last save; it is
// evaluated once, on waking, and drawn anew only on a launch on another date.
class DailyQuestManager : public Engine::Component {
public:
    struct Quest {
        std::string id;
        std::string label;
        std::int32_t goal = 0;
        std::int32_t progress = 0;
        std::int32_t rewardCoins = 0;
        std::int32_t rewardGems = 0;
        std::int32_t rewardTokens = 0;
        bool claimed = false;

        bool Done() const { return progress >= goal; }
        // "1,000 coins + 5 gems + 20 tokens", each part only when above 0; coins grouped by the current culture.
        std::string RewardLabel() const;
        bool operator==(const Quest&) const = default;
    };

    static constexpr const char* ObjectName = "DailyQuestManager_Auto";
    // The server ledger's reason for the tokens this feature pays.
    static constexpr const char* EarnReason = "daily_quest";
    static constexpr const char* PrefQuestsJson = "kr_quests_json";
    static constexpr const char* PrefQuestsDay = "kr_quests_day_ticks";
    static constexpr int QuestsPerDay = 3;

    static Engine::Ref<DailyQuestManager> Instance();
    // Start-up hook, before the first scene loads: the service, kept across scenes.
    static void AutoBootstrap();

    // Today's quests in the order of the draw; the menu addresses them by index.
    const std::vector<Quest>& ActiveQuests() const { return _activeQuests; }

    // Adds to the first unclaimed quest with that id, capped at its goal, and saves; an amount below 1 or
    // an id not drawn today does nothing.
    void BumpProgress(const std::string& id, int amount);
    // Raises the first unclaimed quest with that id to the value, capped at its goal, and saves; never lowers it.
    void SetProgress(const std::string& id, int absoluteValue);
    // Pays a done, unclaimed quest into the stored balances, marks it claimed and saves; false when it paid nothing.
    bool Claim(const std::string& id);
    // Quests done and not yet claimed.
    int CompletedQuestCount() const;

    // Loads today's stored list, or draws and saves a new one when the stamp is of another date or the list
    // is missing, empty or unreadable.
    void EvaluateAndLoad();
    // After the local wipe: a new draw in memory only; it is stored with the first progress.
    void ReloadAfterWipe();

    // The eight pool quests, fresh, in pool order.
    static std::vector<Quest> QuestPool();
    // `count` distinct pool quests, shuffled by a generator of the draw's own: seeded from the run's seed when
    // one is set (--seed repeats the run), from the system otherwise.
    static std::vector<Quest> GenerateQuests(int count);
    // The same with the sort keys given, one per pool quest in pool order: the pool sorted by key (stably),
    // first `count` taken.
    static std::vector<Quest> GenerateQuests(int count, const std::function<std::int32_t()>& nextSortKey);

    // The stored form: {"quests":[{"id":..,"label":..,"goal":..,"progress":..,"rewardCoins":..,
    // "rewardGems":..,"rewardTokens":..,"claimed":..},..]} with no white space.
    static std::string SerializeQuests(const std::vector<Quest>& quests);
    // Reads the stored form by key name (absent keys keep a new quest's values); throws
    // std::runtime_error, with the reason, for text that is not JSON of that shape.
    static std::vector<Quest> ParseQuests(const std::string& json);

protected:
    void Awake() override;

private:
    static Engine::SingletonSlot<DailyQuestManager> _instance;

    void DrawAndSave();
    void SaveQuests(std::int64_t dayTicks);
    void LoadQuests();
    Quest* FirstUnclaimed(const std::string& id);

    std::vector<Quest> _activeQuests;
};

} // namespace Kelvaro::Effects
