/*
 * Drives the daily quest manager through stored preferences and launches, checking how a day's
 * list is drawn, kept, advanced, claimed and saved. The preferences hold the list as JSON and the
 * date stamp of its last save. Tests that need known quests write both before launching, since a
 * launch on today's stamp reads the list back while another date draws a fresh one. Saving is
 * observed indirectly: the clock is moved one day on, and a changed stamp shows that a call wrote.
 */
#include "Support/DailyFeatureFixture.h"

#include "Effects/Progression/DailyQuestManager.h"
#include "Engine/Storage/PlayerPrefs.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace EffectsTest {
namespace {

using Engine::PlayerPrefs;
using Kelvaro::Effects::DailyQuestManager;
using Quest = DailyQuestManager::Quest;

std::vector<std::string> IdsOf(const std::vector<Quest>& quests)
{
    std::vector<std::string> ids;
    for (const Quest& quest : quests) {
        ids.push_back(quest.id);
    }
    return ids;
}

class DailyQuestTest : public DailyFeatureFixture {
protected:
    // Stores today's list as the pool quests with these ids, in this order, and launches the manager on it.
    Engine::Ref<DailyQuestManager> LaunchWith(const std::vector<std::string>& ids)
    {
        // The outer loop runs over the ids, so the stored order follows the argument and not the
        // pool. An id the pool lacks is dropped without a failure. Today's stamp makes the launch
        // read this list instead of drawing one.
        std::vector<Quest> quests;
        for (const std::string& id : ids) {
            for (const Quest& quest : DailyQuestManager::QuestPool()) {
                if (quest.id == id) {
                    quests.push_back(quest);
                }
            }
        }
        StoreList(DailyQuestManager::SerializeQuests(quests), StampDaysAgo(0));
        _quests = Launch<DailyQuestManager>();
        return _quests;
    }

    static void StoreList(const std::string& json, const std::string& stamp)
    {
        PlayerPrefs::SetString(DailyQuestManager::PrefQuestsJson, json);
        PlayerPrefs::SetString(DailyQuestManager::PrefQuestsDay, stamp);
    }

    static std::string StoredStamp() { return PlayerPrefs::GetString(DailyQuestManager::PrefQuestsDay); }

    const Quest& QuestNamed(const std::string& id) const
    {
        // The id has to be among the active quests and _quests has to be launched: the search
        // result is dereferenced without a check against the end.
        const std::vector<Quest>& list = _quests->ActiveQuests();
        return *std::find_if(list.begin(), list.end(), [&id](const Quest& quest) { return quest.id == id; });
    }

    // Past midnight a report that saves moves the stored stamp to the new date; one that does not leaves it.
    void CrossMidnight() const { AdvanceDays(1); }
    // Tells something only after CrossMidnight. Before it, the stamp written by LaunchWith already
    // equals today's date, so the answer would be true without any save.
    bool SavedSinceMidnight() const { return StoredStamp() == StampDaysAgo(0); }

    Engine::Ref<DailyQuestManager> _quests;
};

TEST_F(DailyQuestTest, TheDrawSortsThePoolStablyByItsKeysAndTakesTheFirstThree)
{
    // The keys belong to the pool quests in pool order. Sorted, 1 is PLACE50, 2 is COMBO3, and the
    // tied 3s sit at indexes 1 and 3; a stable sort keeps index 1, CLEAR25, ahead, so it takes the
    // third place.
    const std::int32_t keys[] = {5, 3, 9, 3, 1, 7, 2, 8};
    int next = 0;
    const std::vector<Quest> drawn = DailyQuestManager::GenerateQuests(3, [&] { return keys[next++]; });
    EXPECT_EQ(next, 8) << "one key per pool quest";
    EXPECT_EQ(IdsOf(drawn), (std::vector<std::string>{"PLACE50", "COMBO3", "CLEAR25"}));
    for (const Quest& quest : drawn) {
        EXPECT_EQ(quest.progress, 0);
        EXPECT_FALSE(quest.claimed);
    }
    // The counter starts over because the lambda indexes the eight keys through it. A request for
    // 20 is cut to the pool's size of 8.
    next = 0;
    EXPECT_EQ(DailyQuestManager::GenerateQuests(20, [&] { return keys[next++]; }).size(), 8u);
}

TEST_F(DailyQuestTest, EveryPoolQuestPaysExactlyOneReward)
{
    const std::vector<std::pair<const char*, const char*>> rewards = {
        {"CLEAR10", "200 coins"}, {"CLEAR25", "500 coins"}, {"SCORE500", "250 coins"}, {"SCORE2K", "100 tokens"},
        {"PLACE50", "150 coins"}, {"POWERS3", "5 gems"},    {"COMBO3", "200 coins"},   {"PLAY3", "100 tokens"},
    };
    EXPECT_EQ(IdsOf(DailyQuestManager::QuestPool()).size(), rewards.size());
    for (const auto& [id, label] : rewards) {
        const std::vector<Quest> pool = DailyQuestManager::QuestPool();
        // The pool is held in a local so that begin, end and the found iterator belong to one
        // vector.
        const auto quest = std::find_if(pool.begin(), pool.end(), [id = id](const Quest& q) { return q.id == id; });
        ASSERT_NE(quest, pool.end()) << id;
        EXPECT_EQ(quest->RewardLabel(), label) << id;
    }
}

TEST_F(DailyQuestTest, TheRewardLabelJoinsItsPartsAndGroupsCoins)
{
    Quest quest;
    // A default quest has no rewards and gives an empty label. Below, a negative coin amount is
    // left out together with its separator.
    EXPECT_EQ(quest.RewardLabel(), "");
    quest.rewardCoins = 1500;
    quest.rewardGems = 5;
    quest.rewardTokens = 20;
    EXPECT_EQ(quest.RewardLabel(), "1,500 coins + 5 gems + 20 tokens");
    quest.rewardCoins = -10;
    EXPECT_EQ(quest.RewardLabel(), "5 gems + 20 tokens");
}

TEST_F(DailyQuestTest, AFirstLaunchDrawsThreeDistinctQuestsAndASecondLaunchThatDayKeepsThem)
{
    Engine::Ref<DailyQuestManager> quests = Launch<DailyQuestManager>();
    const std::vector<Quest> first = quests->ActiveQuests();
    ASSERT_EQ(first.size(), 3u);
    const std::vector<std::string> ids = IdsOf(first);
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 3u);
    EXPECT_EQ(StoredStamp(), StampDaysAgo(0));
    quests->BumpProgress(first[1].id, 2);

    quests = Relaunch(quests);
    ASSERT_EQ(IdsOf(quests->ActiveQuests()), ids);
    EXPECT_EQ(quests->ActiveQuests()[1].progress, 2);
}

TEST_F(DailyQuestTest, AStampOfAnotherDateDrawsAnewWithoutReadingTheStoredList)
{
    // Yesterday, a month back and tomorrow: a stamp from the future counts as another date too.
    // The unparsable text would log a load failure if it were read, so the missing message shows
    // that the stamp decides first.
    for (int daysAgo : {1, 30, -1}) {
        StoreList("not json at all", StampDaysAgo(daysAgo));
        const Engine::Ref<DailyQuestManager> quests = Launch<DailyQuestManager>();
        EXPECT_EQ(quests->ActiveQuests().size(), 3u) << daysAgo;
        EXPECT_EQ(StoredStamp(), StampDaysAgo(0)) << daysAgo;
        EXPECT_EQ(PlayerPrefs::GetString(DailyQuestManager::PrefQuestsJson),
                  DailyQuestManager::SerializeQuests(quests->ActiveQuests()));
        EXPECT_FALSE(LogContains("[DailyQuests] Load failed")) << daysAgo;
        // The manager has to be gone before the next round launches another, and destruction needs
        // a frame to take effect.
        Engine::Object::Destroy(quests->GetGameObject());
        Frames(1);
    }
}

TEST_F(DailyQuestTest, TodaysStampWithNoUsableListDrawsAndSaves)
{
    struct Case {
        const char* name;
        const char* json;
        bool loadError;
    };
    // The nesting is well-formed JSON, yet a parser that recurses per level could exhaust the
    // stack; it has to end as an ordinary load error. The string must outlive the cases, which
    // keep a pointer into it.
    const std::string deep = R"({"quests":[)" + std::string(300000, '[') + std::string(300000, ']') + "]}";
    // A missing key, an empty list and an object without the list stay silent; text that can't be
    // read as the expected shape is logged as an error. Both kinds end in a fresh draw.
    const Case cases[] = {
        {"key missing", nullptr, false},
        {"nested too deep", deep.c_str(), true},
        {"empty list", R"({"quests":[]})", false},
        {"no list", R"({"other":1})", false},
        {"no JSON", "{\"quests\":[", true},
        {"wrong shape", R"({"quests":[{"id":7}]})", true},
        {"not an object", "[1,2]", true},
    };
    for (const Case& c : cases) {
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetString(DailyQuestManager::PrefQuestsDay, StampDaysAgo(0));
        if (c.json != nullptr) {
            PlayerPrefs::SetString(DailyQuestManager::PrefQuestsJson, c.json);
        }
        const int errorsBefore = LogCount(Engine::LogLevel::Error, "[DailyQuests] Load failed: ");
        const Engine::Ref<DailyQuestManager> quests = Launch<DailyQuestManager>();
        EXPECT_EQ(quests->ActiveQuests().size(), 3u) << c.name;
        EXPECT_EQ(PlayerPrefs::GetString(DailyQuestManager::PrefQuestsJson),
                  DailyQuestManager::SerializeQuests(quests->ActiveQuests()))
            << c.name;
        EXPECT_EQ(LogCount(Engine::LogLevel::Error, "[DailyQuests] Load failed: ") - errorsBefore, c.loadError ? 1 : 0)
            << c.name;
        Engine::Object::Destroy(quests->GetGameObject());
        Frames(1);
    }
}

TEST_F(DailyQuestTest, TheStoredFormReadsBackUnchanged)
{
    const std::string stored =
        R"({"quests":[{"id":"PLACE50","label":"Place 50 \"big\" pieces — ✓","goal":50,"progress":49,"rewardCoins":150,)"
        R"("rewardGems":0,"rewardTokens":0,"claimed":false},{"id":"SCORE2K","label":"Score 2,000 in one game",)"
        R"("goal":2000,"progress":2000,"rewardCoins":0,"rewardGems":0,"rewardTokens":100,"claimed":true}]})";
    const std::vector<Quest> quests = DailyQuestManager::ParseQuests(stored);
    ASSERT_EQ(quests.size(), 2u);
    EXPECT_EQ(quests[0].progress, 49);
    EXPECT_TRUE(quests[1].claimed);
    EXPECT_EQ(DailyQuestManager::SerializeQuests(quests), stored);

    // Fields are matched by name, and ones left out are accepted. A goal given as text throws, as
    // does 1e12, a valid JSON number far above 2147483647.
    const std::string reordered = R"({"quests":[{"claimed":true,"goal":3,"id":"PLAY3"}]})";
    const std::vector<Quest> byName = DailyQuestManager::ParseQuests(reordered);
    ASSERT_EQ(byName.size(), 1u);
    EXPECT_EQ(byName[0].id, "PLAY3");
    EXPECT_EQ(byName[0].goal, 3);
    EXPECT_TRUE(byName[0].claimed);
    EXPECT_THROW(DailyQuestManager::ParseQuests(R"({"quests":[{"goal":"ten"}]})"), std::runtime_error);
    EXPECT_THROW(DailyQuestManager::ParseQuests(R"({"quests":[{"goal":1e12}]})"), std::runtime_error);
}

TEST_F(DailyQuestTest, ProgressByAmountIsCappedAtTheGoalAndIgnoresNonPositiveAmounts)
{
    LaunchWith({"PLACE50", "CLEAR10", "PLAY3"});
    // 49 + 3 would be 52 and is cut to the goal of 50; the largest int on a fresh quest ends at 10
    // the same way.
    _quests->BumpProgress("PLACE50", 49);
    _quests->BumpProgress("PLACE50", 3);
    EXPECT_EQ(QuestNamed("PLACE50").progress, 50);
    _quests->BumpProgress("CLEAR10", 2147483647);
    EXPECT_EQ(QuestNamed("CLEAR10").progress, 10);

    CrossMidnight();
    _quests->BumpProgress("PLAY3", 0);
    _quests->BumpProgress("PLAY3", -2);
    _quests->BumpProgress("COMBO3", 1);
    EXPECT_EQ(QuestNamed("PLAY3").progress, 0);
    EXPECT_FALSE(SavedSinceMidnight()) << "nothing changed, nothing saved";
    // Saving depends on a matching unclaimed quest and a positive amount, not on a changed value:
    // 50 stays 50 and the stamp still moves.
    _quests->BumpProgress("PLACE50", 1);
    EXPECT_EQ(QuestNamed("PLACE50").progress, 50);
    EXPECT_TRUE(SavedSinceMidnight()) << "a done, unclaimed quest still matches and saves";
}

TEST_F(DailyQuestTest, ProgressByValueOnlyRaisesAndStopsAtTheGoal)
{
    LaunchWith({"SCORE500", "SCORE2K", "COMBO3"});
    _quests->SetProgress("SCORE2K", 600);
    _quests->SetProgress("SCORE500", 2600);
    EXPECT_EQ(QuestNamed("SCORE500").progress, 500);
    EXPECT_EQ(QuestNamed("SCORE2K").progress, 600);

    CrossMidnight();
    // An equal value, a lower value and a quest that isn't in the list are ignored without a save.
    // That differs from BumpProgress, which saves even when a done quest stays at its goal.
    _quests->SetProgress("SCORE2K", 600);
    _quests->SetProgress("SCORE2K", 300);
    _quests->SetProgress("PLAY3", 3);
    EXPECT_EQ(QuestNamed("SCORE2K").progress, 600);
    EXPECT_FALSE(SavedSinceMidnight());
    _quests->SetProgress("COMBO3", 2);
    EXPECT_EQ(QuestNamed("COMBO3").progress, 2);
    EXPECT_TRUE(SavedSinceMidnight());
}

TEST_F(DailyQuestTest, AClaimPaysADoneQuestOnceIntoTheStoredBalances)
{
    PlayerPrefs::SetInt("kr_coins", 40);
    LaunchWith({"POWERS3", "CLEAR10", "SCORE2K"});
    EXPECT_FALSE(_quests->Claim("POWERS3")) << "not done";
    EXPECT_FALSE(_quests->Claim("PLAY3")) << "not drawn";
    EXPECT_FALSE(PlayerPrefs::HasKey("kr_gems"));

    _quests->BumpProgress("POWERS3", 3);
    // The count covers quests that are done and not yet claimed, so it goes from 1 to 0 with the
    // claim.
    EXPECT_EQ(_quests->CompletedQuestCount(), 1);
    EXPECT_TRUE(_quests->Claim("POWERS3"));
    EXPECT_EQ(PlayerPrefs::GetInt("kr_gems", -1), 5);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins", -1), 40);
    EXPECT_FALSE(PlayerPrefs::HasKey("kr_tokens")) << "a reward without tokens leaves the token balance alone";
    EXPECT_EQ(_quests->CompletedQuestCount(), 0);
    EXPECT_FALSE(_quests->Claim("POWERS3")) << "claimed already";
    EXPECT_EQ(PlayerPrefs::GetInt("kr_gems"), 5);

    _quests->SetProgress("SCORE2K", 2000);
    EXPECT_TRUE(_quests->Claim("SCORE2K"));
    EXPECT_EQ(PlayerPrefs::GetInt("kr_tokens"), 100);
    EXPECT_EQ(PlayerPrefs::GetString("kr_pending_earns").rfind("daily_quest|100|", 0), 0u);

    _quests = Relaunch(_quests);
    EXPECT_TRUE(QuestNamed("POWERS3").claimed) << "the claim was saved";
    EXPECT_EQ(PlayerPrefs::GetInt("kr_gems"), 5);
}

TEST_F(DailyQuestTest, AClaimedQuestTakesNoMoreProgress)
{
    LaunchWith({"CLEAR10", "PLACE50", "SCORE500"});
    _quests->SetProgress("SCORE500", 500);
    ASSERT_TRUE(_quests->Claim("SCORE500"));
    // The claim saves as well, so the clock has to move after it; otherwise its stamp would hide
    // whether the later calls wrote.
    CrossMidnight();
    _quests->SetProgress("SCORE500", 900);
    _quests->BumpProgress("SCORE500", 5);
    EXPECT_EQ(QuestNamed("SCORE500").progress, 500);
    EXPECT_FALSE(SavedSinceMidnight());
}

TEST_F(DailyQuestTest, QuestsKeptOpenAcrossMidnightAreLoadedAgainOnTheNewDate)
{
    LaunchWith({"CLEAR25", "PLACE50", "PLAY3"});
    CrossMidnight();
    // The report saves yesterday's list under the new date, so the relaunch finds today's stamp
    // and keeps the quests. Without this save the old stamp would lead to a new draw.
    _quests->BumpProgress("PLACE50", 1);
    _quests = Relaunch(_quests);
    EXPECT_EQ(IdsOf(_quests->ActiveQuests()), (std::vector<std::string>{"CLEAR25", "PLACE50", "PLAY3"}));
    EXPECT_EQ(QuestNamed("PLACE50").progress, 1);
}

} // namespace
} // namespace EffectsTest
