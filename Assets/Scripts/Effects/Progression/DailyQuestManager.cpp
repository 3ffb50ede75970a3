/*
 * Draws a day's quests from a fixed pool, tracks their progress and pays their rewards. On waking,
 * the stored day stamp decides whether the saved list is read back or a new one is drawn, and a
 * list that cannot be read ends in a new draw as well. Either way the result sits in
 * _activeQuests, which progress reports and claims then change in place. Changes go back through
 * SaveQuests, which rewrites the whole list as JSON together with the day stamp, so the two are
 * stored as a pair.
 */
#include "Effects/Progression/DailyQuestManager.h"

#include "Core/JsonObjectReader.h"
#include "Core/SeededRandom.h"
#include "Effects/Progression/DayStamp.h"
#include "Effects/Progression/StoredBalances.h"
#include "Backend/TokenWallet.h"
#include "Engine/Base/Log.h"
#include "Engine/Base/Random.h"
#include "Engine/Storage/JsonDocument.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextFormat.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <utility>

namespace Kelvaro::Effects {

namespace {

DailyQuestManager::Quest PoolQuest(const char* id, const char* label, int goal, int coins, int gems, int tokens)
{
    DailyQuestManager::Quest quest;
    quest.id = id;
    quest.label = label;
    quest.goal = goal;
    quest.rewardCoins = coins;
    quest.rewardGems = gems;
    quest.rewardTokens = tokens;
    return quest;
}

// The key names must match those SerializeQuests writes, because a key that is not found leaves
// the field at its default instead of failing.
DailyQuestManager::Quest ReadQuest(const Core::JsonObjectReader& reader)
{
    DailyQuestManager::Quest quest;
    reader.String("id", quest.id);
    reader.String("label", quest.label);
    reader.Int("goal", quest.goal);
    reader.Int("progress", quest.progress);
    reader.Int("rewardCoins", quest.rewardCoins);
    reader.Int("rewardGems", quest.rewardGems);
    reader.Int("rewardTokens", quest.rewardTokens);
    reader.Bool("claimed", quest.claimed);
    return quest;
}

} // namespace

Engine::SingletonSlot<DailyQuestManager> DailyQuestManager::_instance;

std::string DailyQuestManager::Quest::RewardLabel() const
{
    std::vector<std::string> parts;
    if (rewardCoins > 0) {
        parts.push_back(Engine::TextFormat::GroupDigits(rewardCoins) + " coins");
    }
    if (rewardGems > 0) {
        parts.push_back(std::to_string(rewardGems) + " gems");
    }
    if (rewardTokens > 0) {
        parts.push_back(std::to_string(rewardTokens) + " tokens");
    }
    std::string text;
    for (const std::string& part : parts) {
        // The text is empty only before the first part, so the separator falls between parts: 200
        // coins and 5 gems give "200 coins + 5 gems", and a quest without rewards gives an empty
        // text.
        text += (text.empty() ? "" : " + ") + part;
    }
    return text;
}

Engine::Ref<DailyQuestManager> DailyQuestManager::Instance()
{
    return _instance.Get();
}

void DailyQuestManager::AutoBootstrap()
{
    _instance.CreatePersistent(ObjectName);
}

void DailyQuestManager::Awake()
{
    // The quests are loaded only when this object's claim on the slot succeeds; otherwise its list
    // stays empty and the store is not touched.
    if (_instance.ClaimPersistent(*this)) {
        EvaluateAndLoad();
    }
}

void DailyQuestManager::EvaluateAndLoad()
{
    // A missing or invalid stamp reads as 0, which equals no date, so a first launch takes this
    // path too.
    if (DayStamp::Read(PrefQuestsDay) != DayStamp::Today()) {
        DrawAndSave();
        return;
    }
    LoadQuests();
    // LoadQuests reports failure by leaving the list empty, so this one check covers a missing
    // key, unreadable text and a stored list without entries.
    if (_activeQuests.empty()) {
        DrawAndSave();
    }
}

void DailyQuestManager::ReloadAfterWipe() { _activeQuests = GenerateQuests(QuestsPerDay); }

void DailyQuestManager::DrawAndSave()
{
    _activeQuests = GenerateQuests(QuestsPerDay);
    SaveQuests(DayStamp::Today());
}

std::vector<DailyQuestManager::Quest> DailyQuestManager::QuestPool()
{
    return {
        PoolQuest("CLEAR10", "Clear 10 lines", 10, 200, 0, 0),
        PoolQuest("CLEAR25", "Clear 25 lines", 25, 500, 0, 0),
        PoolQuest("SCORE500", "Score 500+ in one game", 500, 250, 0, 0),
        PoolQuest("SCORE2K", "Score 2,000 in one game", 2000, 0, 0, 100),
        PoolQuest("PLACE50", "Place 50 pieces", 50, 150, 0, 0),
        PoolQuest("POWERS3", "Trigger 3 power pieces", 3, 0, 5, 0),
        PoolQuest("COMBO3", "Reach Combo x3", 3, 200, 0, 0),
        PoolQuest("PLAY3", "Play 3 games", 3, 0, 0, 100),
    };
}

std::vector<DailyQuestManager::Quest> DailyQuestManager::GenerateQuests(int count)
{
    std::optional<int> seed;
    if (const std::optional<std::uint32_t> runSeed = Engine::Random::Seed()) {
        // The cast keeps the seed's bits: a run seed above the int range becomes a negative
        // number, yet the same run seed still gives the same draw.
        seed = static_cast<int>(*runSeed);
    }
    Core::SeededRandom generator(seed);
    return GenerateQuests(count, [&generator] { return generator.NextInt(std::numeric_limits<std::int32_t>::max()); });
}

std::vector<DailyQuestManager::Quest> DailyQuestManager::GenerateQuests(int count,
                                                                        const std::function<std::int32_t()>& nextSortKey)
{
    std::vector<std::pair<std::int32_t, Quest>> keyed;
    // Each pool quest takes exactly one key, in pool order, so a given key sequence fixes the
    // draw. With keys 7, 2, 7, 1, 9, 9, 9, 9 and a count of 3, the result is SCORE2K, CLEAR25,
    // CLEAR10: the stable sort puts CLEAR10 before SCORE500, which has the same key.
    for (Quest& quest : QuestPool()) {
        keyed.emplace_back(nextSortKey(), std::move(quest));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Quest> drawn;
    for (auto& [key, quest] : keyed) {
        // Tested before the push, so a count of 0 or less draws nothing, and a count above the
        // pool size yields the whole pool.
        if (static_cast<int>(drawn.size()) >= count) {
            break;
        }
        drawn.push_back(std::move(quest));
    }
    return drawn;
}

// The pointer leads into _activeQuests and holds only until that list is replaced or cleared, so
// callers use it at once and do not keep it.
DailyQuestManager::Quest* DailyQuestManager::FirstUnclaimed(const std::string& id)
{
    const auto match = std::find_if(_activeQuests.begin(), _activeQuests.end(),
                                    [&id](const Quest& quest) { return quest.id == id && !quest.claimed; });
    return match == _activeQuests.end() ? nullptr : &*match;
}

void DailyQuestManager::BumpProgress(const std::string& id, int amount)
{
    // Without this guard a negative amount would lower the progress, since the sum below is capped
    // only from above.
    if (amount < 1) {
        return;
    }
    Quest* quest = FirstUnclaimed(id);
    if (quest == nullptr) {
        return;
    }
    // Widened, so a huge amount cannot wrap past the goal.
    quest->progress = static_cast<std::int32_t>(std::min<std::int64_t>(quest->goal, std::int64_t{quest->progress} + amount));
    // Reached only when a quest was found, so reports for quests outside today's draw cost no
    // write. A quest at 8 of 10 that gets 5 more is stored as 10.
    SaveQuests(DayStamp::Today());
}

void DailyQuestManager::SetProgress(const std::string& id, int absoluteValue)
{
    Quest* quest = FirstUnclaimed(id);
    // Equal or lower values stop here, so repeated reports of the same score do not save again.
    // For a goal of 500, a report of 300 stores 300, a later 250 is ignored, and 700 stores 500.
    if (quest == nullptr || quest->progress >= absoluteValue) {
        return;
    }
    quest->progress = std::min(quest->goal, absoluteValue);
    SaveQuests(DayStamp::Today());
}

bool DailyQuestManager::Claim(const std::string& id)
{
    // Looks at the first quest with the id whether claimed or not, unlike FirstUnclaimed, so a
    // second claim finds the claimed entry and is refused.
    const auto match =
        std::find_if(_activeQuests.begin(), _activeQuests.end(), [&id](const Quest& quest) { return quest.id == id; });
    if (match == _activeQuests.end() || !match->Done() || match->claimed) {
        return false;
    }
    StoredBalances::Add(match->rewardCoins, match->rewardGems);
    // Set before the wallet call, so that the list written by the callback already carries the
    // mark whenever the callback runs.
    match->claimed = true;
    // The call is made even for a reward of 0 tokens, because the save hangs on its callback.
    // StoredBalances::Add does not save either, so that same save also covers the coins and gems.
    Backend::TokenWallet::EarnAsync(EarnReason, match->rewardTokens, [this] { SaveQuests(DayStamp::Today()); }).Forget();
    return true;
}

int DailyQuestManager::CompletedQuestCount() const
{
    return static_cast<int>(std::count_if(_activeQuests.begin(), _activeQuests.end(),
                                          [](const Quest& quest) { return quest.Done() && !quest.claimed; }));
}

void DailyQuestManager::SaveQuests(std::int64_t dayTicks)
{
    try {
        // The list is serialized before anything is stored, so an exception from there leaves both
        // the old list and the old stamp in place. Errors are logged and go no further: the quests
        // in memory stay usable.
        Engine::PlayerPrefs::SetString(PrefQuestsJson, SerializeQuests(_activeQuests));
        DayStamp::Write(PrefQuestsDay, dayTicks);
        if (!Engine::PlayerPrefs::Save()) {
            Engine::Log::Error("[DailyQuests] Save failed: the preference store could not be written");
        }
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[DailyQuests] Save failed: ") + error.what());
    }
}

void DailyQuestManager::LoadQuests()
{
    // Cleared first, so that every early or failed exit leaves an empty list, the sign for
    // EvaluateAndLoad to draw anew.
    _activeQuests.clear();
    if (!Engine::PlayerPrefs::HasKey(PrefQuestsJson)) {
        return;
    }
    try {
        // The assignment happens only after the whole text has been parsed, so a bad entry never
        // leaves half a list behind.
        _activeQuests = ParseQuests(Engine::PlayerPrefs::GetString(PrefQuestsJson));
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[DailyQuests] Load failed: ") + error.what());
    }
}

std::string DailyQuestManager::SerializeQuests(const std::vector<Quest>& quests)
{
    // The ordered variant keeps the keys in the order written here; plain nlohmann::json would
    // sort them by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Quest& quest : quests) {
        list.push_back({{"id", quest.id},
                        {"label", quest.label},
                        {"goal", quest.goal},
                        {"progress", quest.progress},
                        {"rewardCoins", quest.rewardCoins},
                        {"rewardGems", quest.rewardGems},
                        {"rewardTokens", quest.rewardTokens},
                        {"claimed", quest.claimed}});
    }
    return nlohmann::ordered_json{{"quests", std::move(list)}}.dump();
}

std::vector<DailyQuestManager::Quest> DailyQuestManager::ParseQuests(const std::string& json)
{
    std::string error;
    const std::optional<nlohmann::json> document = Engine::JsonDocument::Parse(json, error);
    if (!document) {
        throw std::runtime_error("the stored quests are refused: " + error);
    }
    std::vector<Quest> quests;
    try {
        Core::JsonObjectReader(*document, "").ObjectList("quests", quests, ReadQuest);
    } catch (const Core::JsonObjectReader::FieldError& error) {
        // The field's name leads the message so the log shows which entry was refused. An empty
        // name means the fault lies in the document as a whole.
        throw std::runtime_error((error.Field.empty() ? std::string("the stored list") : error.Field) + " " + error.what());
    }
    return quests;
}

} // namespace Kelvaro::Effects
