/*
 * Checks a tutorial manager's done flag, which rests on one stored integer, and its active flag,
 * which marking done and resetting both switch off.
 */
#include "Support/DailyFeatureFixture.h"

#include "Effects/Progression/TutorialManager.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace EffectsTest {
namespace {

using Engine::PlayerPrefs;
using Kelvaro::Effects::TutorialManager;

using TutorialTest = DailyFeatureFixture;

TEST_F(TutorialTest, OnlyAStoredOneIsDone)
{
    const std::pair<int, bool> cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    const Engine::Ref<TutorialManager> tutorial = Launch<TutorialManager>();
    EXPECT_FALSE(tutorial->IsDone()) << "first launch";
    EXPECT_FALSE(tutorial->IsActive());
    // The value changes under the running manager and the answer follows, so IsDone has to read
    // the preference anew and not keep the state from launch.
    for (const auto& [stored, done] : cases) {
        PlayerPrefs::SetInt("kr_tutorial_done_v1", stored);
        EXPECT_EQ(tutorial->IsDone(), done) << stored;
    }
}

TEST_F(TutorialTest, MarkDoneIsSavedAtOnceAndResetClearsIt)
{
    Engine::Ref<TutorialManager> tutorial = Launch<TutorialManager>();
    tutorial->SetActive(true);
    tutorial->MarkDone();
    EXPECT_FALSE(tutorial->IsActive());
    EXPECT_TRUE(tutorial->IsDone());

    tutorial = Relaunch(tutorial);
    EXPECT_TRUE(tutorial->IsDone());
    tutorial->SetActive(true);
    tutorial->Reset();
    EXPECT_FALSE(tutorial->IsActive());
    EXPECT_FALSE(tutorial->IsDone());
    // The default of -1 tells a stored 0 from a missing key: Reset writes 0 and does not delete.
    EXPECT_EQ(PlayerPrefs::GetInt("kr_tutorial_done_v1", -1), 0);
}

} // namespace
} // namespace EffectsTest
