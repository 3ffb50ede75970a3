/*
 * Checks what the game manager does as it wakes: where its game data comes from, the daily claim,
 * the repair of saved progress and the rule that one manager lives at a time. Each test prepares
 * saved values or the resource folder before it creates the manager, because they are read during
 * the wake; afterwards it looks at the state, the stored keys and the log. The order of log lines
 * serves as evidence for the order of the steps. The resource root and the saved values belong to
 * the engine and not to a manager, so changes to them outlast the object.
 */
#include "Support/GameManagerFixture.h"

#include "Platform/Ads/AdNetwork.h"
#include "Support/AdsScript.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Storage/Resources.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Screen.h"
#include "Support/TempDirectory.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace GameplayTest {
namespace {

using Kelvaro::Gameplay::GameManager;

using GameManagerStartup = GameManagerFixture;

TEST_F(GameManagerStartup, WakeBuildsTheRunBeforeTheStartStepAndLogsInOrder)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());

    ASSERT_TRUE(GameManager::Instance() == gm);
    ASSERT_TRUE(gm->State() && gm->Grid() && gm->Pool());
    EXPECT_EQ(gm->Grid()->Size, 8);
    EXPECT_EQ(gm->State()->Coins, 125);
    EXPECT_EQ(gm->State()->Energy, 30);
    EXPECT_EQ(gm->State()->LoyaltyTokens, 50) << "the daily-login claim runs at wake";
    const std::size_t begin = LogIndex("[Kelvaro] Awake begin · inspector gameData=");
    const std::size_t login = LogIndex("[Kelvaro] Daily login bonus: +50 tokens · total=50");
    const std::size_t ok = LogIndex("[Kelvaro] Awake OK · gridSize=8 · shapes=5 · coins=125 · tokens=50");
    const std::size_t noGrid = LogIndex("[GameManager] gridController null — ScreenShake will lazy-find GridFrame");
    const std::size_t ready = LogIndex("[Kelvaro] GameManager ready · coins=125 · energy=30");
    // A line that isn't found gives npos, the largest size_t. With the last index known to be
    // real, the chain of comparisons below fails for any earlier line that is absent, so the
    // others need no check of their own.
    ASSERT_NE(ready, std::string::npos);
    EXPECT_LT(begin, login);
    EXPECT_LT(login, ok);
    EXPECT_LT(ok, noGrid);
    EXPECT_LT(noGrid, ready);
}

TEST_F(GameManagerStartup, SceneWithoutDataFallsBackToTheGameDataResource)
{
    Engine::Ref<GameManager> gm = Spawn(nullptr);

    EXPECT_TRUE(LogContains("[Kelvaro] Awake begin · inspector gameData=NULL"));
    EXPECT_TRUE(LogContains("[Kelvaro] Awake fallback Resources/GameData.asset → FOUND"));
    ASSERT_TRUE(gm->State());
    // Looks a shape up to show that the fallback data was read and can be used, beyond the log
    // calling it found.
    EXPECT_TRUE(gm->Data()->GetShape("dot"));
}

// A refused file is there: the log names what is wrong in it, and never calls it missing.
TEST_F(GameManagerStartup, MissingOrRefusedGameDataLeavesTheComponentDisabledAndWritesNothing)
{
    // Null contents mean that no file is written; logged lists the lines the case must produce.
    struct Case {
        const char* name;
        const char* contents;
        std::vector<std::string> logged;
    };
    const std::vector<Case> cases = {
        {"missing", nullptr,
         {"[Kelvaro] Awake fallback Resources/GameData.asset → MISSING",
          "[Kelvaro] GameManager missing GameData reference (no Inspector ref, no Resources fallback)."}},
        {"refused", R"({"GridSize": 2, "Shapes": [{"Id": "dot"}]})",
         {"[GameData] Resources/GameData.json: field GridSize must be from 4 to 16, not 2; no game data loaded",
          "[Kelvaro] Awake fallback Resources/GameData.asset → REFUSED",
          "[Kelvaro] GameManager has no usable GameData: Resources/GameData.json was refused (see the error above)."}},
    };
    // Remembered because the root is shared by the whole process, and later tests need the shipped
    // data again.
    const std::filesystem::path shippedRoot = Engine::Resources::Root();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the file written for one can't turn up in another.
        const EngineTest::TempDirectory root;
        if (c.contents != nullptr) {
            // The unnamed stream closes at the end of this statement, so the text is on disk
            // before the manager looks for it.
            std::ofstream(root.Path() / "GameData.json") << c.contents;
        }
        Engine::Resources::SetRoot(root.Path());
        // Records this case alone; lines logged by the previous one would otherwise satisfy or
        // spoil the checks.
        const EngineTest::LogRecorder log;

        Engine::Ref<GameManager> gm = Spawn(nullptr);
        Frames(3);
        // Pause and quit are run as well, to show that a manager without data stores nothing at
        // those moments either.
        Engine::Runtime::SetApplicationPaused(true);
        Engine::Runtime::Quit();

        Engine::Resources::SetRoot(shippedRoot);
        for (const std::string& line : c.logged) {
            EXPECT_TRUE(log.Contains(line)) << line;
        }
        // The word has to appear when there is no file and must not appear when a file was
        // refused.
        EXPECT_EQ(log.Contains("MISSING"), c.contents == nullptr);
        EXPECT_FALSE(log.Contains("[Kelvaro] GameManager ready"));
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey("kr_coins"));
        EXPECT_FALSE(Engine::PlayerPrefs::HasKey("kr_prefill_counter"));
        Engine::Runtime::Reset();
    }
}

TEST_F(GameManagerStartup, SecondManagerDestroysItselfAndKeepsTheFirst)
{
    EngineTest::AdsScript::Configure();
    // The ads run before either manager exists, so there is a banner that the duplicate's end
    // could wrongly take down.
    EngineTest::AdsScript::StartManager();
    Engine::Ref<GameManager> first = Spawn(MakeData());
    Engine::Ref<GameManager> second = Spawn(MakeData());

    EXPECT_FALSE(second) << "the duplicate's object is gone at the end of its first frame";
    EXPECT_TRUE(first);
    EXPECT_TRUE(GameManager::Instance() == first);
    EngineTest::AdsScript::Settle();
    EXPECT_TRUE(Platform::Ads::AdNetwork::ShownBanner()) << "the duplicate's end leaves the live manager's banner";
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::SleepTimeoutNever);

    // The same two things checked above are now undone: hiding the banner and giving the sleep
    // setting back belong to the end of the live manager, not to that of a duplicate.
    Engine::Object::DestroyImmediate(first->GetGameObject());
    EXPECT_FALSE(Platform::Ads::AdNetwork::ShownBanner());
    EXPECT_EQ(Engine::Screen::SleepTimeout(), Engine::Screen::SleepTimeoutSystemSetting);
}

TEST_F(GameManagerStartup, StaleLevelProgressIsResetBeforeTheFirstMove)
{
    // 5 is past the goal of 3 for level 1. Kept as it is, it would complete the level on the first
    // move without any real progress.
    Engine::PlayerPrefs::SetInt("kr_level_prog", 5);
    Engine::PlayerPrefs::SetInt("kr_level_spins", 4);

    Engine::Ref<GameManager> gm = Spawn(MakeData());

    EXPECT_EQ(gm->State()->LevelProg, 0);
    EXPECT_EQ(gm->State()->LevelSpins, 0);
    EXPECT_TRUE(LogContains("[Kelvaro] Stale persisted LevelProg (5 >= goal 3) — resetting to 0 to prevent "
                            "phantom level-complete on first move."));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_level_prog"), 5) << "the reset waits for the next save";
    // The reset changed the state in memory only; this call writes it over the old 5.
    gm->SavePersistedBalances();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("kr_level_prog"), 0);
}

TEST_F(GameManagerStartup, ShapePoolSeedMakesTheReelFacesRepeatable)
{
    auto data = MakeData();
    // Gives more shapes a chance on the reels. With dots alone the faces would be equal for any
    // seed, and the test would prove nothing.
    for (const char* id : {"bar3", "rect32", "wild"}) {
        std::const_pointer_cast<Kelvaro::Core::ShapeDefinition>(data->GetShape(id))->Weight = 5;
    }
    const auto facesWithSeed = [&](int seed) {
        Engine::Ref<GameManager> gm = AddWoken<GameManager>("GameManager", [&](GameManager& manager) {
            manager.gameData = data;
            manager.randomSeed = seed;
        });
        const auto faces = gm->State()->ReelFaces;
        // Ends this manager at once so that the next call's manager isn't treated as a duplicate.
        Engine::Object::DestroyImmediate(gm->GetGameObject());
        return faces;
    };
    // Seed 0 has to repeat like any other; it doesn't ask for a random start.
    EXPECT_EQ(facesWithSeed(0), facesWithSeed(0));
    EXPECT_EQ(facesWithSeed(11), facesWithSeed(11));
}

TEST_F(GameManagerStartup, TrySafeLogsAThrowAndGoesOn)
{
    bool after = false;
    GameManager::TrySafe([] { throw std::runtime_error("view broke"); }, "HUD.Bind");
    // An empty function is skipped quietly, which is why one error line, from the throw, is
    // expected below.
    GameManager::TrySafe(nullptr, "Nothing");
    GameManager::TrySafe([&] { after = true; }, "Next");
    EXPECT_TRUE(after);
    ASSERT_EQ(ErrorLines().size(), 1u);
    // rfind from position 0 can match at the start of the line only, so this is a prefix test;
    // what follows the line break is left open.
    EXPECT_EQ(ErrorLines().front().rfind("[Kelvaro] HUD.Bind threw: view broke\n", 0), 0u);
}

} // namespace
} // namespace GameplayTest
