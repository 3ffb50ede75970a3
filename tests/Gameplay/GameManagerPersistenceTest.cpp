#include "Support/GameManagerFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Storage/AtomicFile.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Support/TempDirectory.h"
#include "Support/WholeFile.h"
#include "Engine/Loop/HeadlessClock.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Base/UtcClock.h"
#include "Core/TokenEconomy.h"

#include <filesystem>
#include <string>

namespace GameplayTest {
namespace {

using Engine::PlayerPrefs;
using Kelvaro::Gameplay::GameManager;

class GameManagerPersistence : public GameManagerFixture {
protected:
    void SetUp() override
    {
        GameManagerFixture::SetUp();
        // Today's login bonus is already claimed, so token balances stay as stored.
        PlayerPrefs::SetString("kr_lastlogin_ticks", std::to_string(Engine::UtcClock::TodayMidnightTicks()));
    }
};

std::filesystem::path storeFile;
int savesWithOnlyOneOfStampAndAward = 0;

void CheckTheSavedStore(Engine::AtomicFile::WriteStep step)
{
    if (step != Engine::AtomicFile::WriteStep::Renamed) {
        return;
    }
    const std::string saved = EngineTest::ReadWholeFile(storeFile);
    const bool awardQueued = saved.find("daily_login|50|") != std::string::npos;
    const bool claimStamped = saved.find("kr_lastlogin_ticks") != std::string::npos;
    if (awardQueued != claimStamped) {
        ++savesWithOnlyOneOfStampAndAward;
    }
}

// A kill at any moment finds the daily-login claim stamp and its award's queue entry both on disk or
// neither: a stamp alone would lose the award, an award alone would let the next start claim again.
// The fixture's earn sink is the game's own, so the award is recorded as in the game.
TEST_F(GameManagerPersistence, DailyLoginClaimIsOnDiskBeforeItsAwardIsRecorded)
{
    const EngineTest::TempDirectory folder;
    PlayerPrefs::Open(folder.Path());
    storeFile = folder.Path() / PlayerPrefs::FileName;
    savesWithOnlyOneOfStampAndAward = 0;
    Engine::AtomicFile::SetStepHookForTests(CheckTheSavedStore);

    Spawn(MakeData());
    Frames(5);
    Engine::AtomicFile::SetStepHookForTests(nullptr);

    EXPECT_EQ(savesWithOnlyOneOfStampAndAward, 0);
    PlayerPrefs::Open(folder.Path());
    EXPECT_EQ(PlayerPrefs::GetString("kr_lastlogin_ticks"), std::to_string(Engine::UtcClock::TodayMidnightTicks()));
    EXPECT_EQ(PlayerPrefs::GetInt("kr_tokens"), 50);
    PlayerPrefs::OpenInMemory();
}

TEST_F(GameManagerPersistence, EmptyStoreKeepsTheNewState)
{
    PlayerPrefs::DeleteAll();
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    const Kelvaro::Core::GameState& state = *gm->State();
    EXPECT_EQ(state.Coins, 125);
    EXPECT_EQ(state.Gems, 0);
    EXPECT_EQ(state.CurrentLevel, 1);
    EXPECT_EQ(state.LevelProg, 0);
    EXPECT_EQ(state.TotalStars, 0);
    EXPECT_EQ(state.LifetimeScore, 0);
}

// The game never stores a negative balance: one found reads as 0, with a warning naming its key.
TEST_F(GameManagerPersistence, LoadClampsProgressAndNegativeBalances)
{
    PlayerPrefs::SetInt("kr_coins", -50);
    PlayerPrefs::SetInt("kr_gems", 7);
    PlayerPrefs::SetInt("kr_tokens", 900);
    PlayerPrefs::SetInt("kr_current_level", 0);
    PlayerPrefs::SetInt("kr_level_prog", -3);
    PlayerPrefs::SetInt("kr_level_spins", -1);
    PlayerPrefs::SetInt("kr_total_stars", -9);
    PlayerPrefs::SetInt("kr_score", 4321);
    PlayerPrefs::SetString("kr_lifetime_redeemed", "-12");

    Engine::Ref<GameManager> gm = Spawn(MakeData());
    const Kelvaro::Core::GameState& state = *gm->State();
    EXPECT_EQ(state.Coins, 0);
    EXPECT_TRUE(LogContains("[ProgressStore] kr_coins held -50; read as 0"));
    EXPECT_EQ(state.Gems, 7);
    EXPECT_EQ(state.LoyaltyTokens, 900);
    EXPECT_EQ(state.CurrentLevel, 1);
    EXPECT_EQ(state.LevelProg, 0);
    EXPECT_EQ(state.LevelSpins, 0);
    EXPECT_EQ(state.TotalStars, 0);
    EXPECT_EQ(state.LifetimeScore, 4321);
    EXPECT_EQ(state.LifetimeTokensRedeemed, -12);
}

TEST_F(GameManagerPersistence, UnparsableCounterTextKeepsTheValueAndIsRewrittenAtSave)
{
    for (const char* bad : {"abc", "12x", "", "99999999999999999999"}) {
        PlayerPrefs::SetString("kr_lifetime_earned", bad);
        Engine::Ref<GameManager> gm = Spawn(MakeData());
        EXPECT_EQ(gm->State()->LifetimeTokensEarned, 0) << '"' << bad << '"';
        gm->SavePersistedBalances();
        EXPECT_EQ(PlayerPrefs::GetString("kr_lifetime_earned"), "0") << '"' << bad << '"';
        Engine::Runtime::Reset();
    }
}

TEST_F(GameManagerPersistence, AutosaveEveryThirtySecondsOfScaledTime)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    gm->State()->Coins = 4444;
    Seconds(29.5f);
    EXPECT_FALSE(PlayerPrefs::HasKey("kr_coins"));
    Seconds(0.6f);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 4444);

    gm->State()->Coins = 5555;
    Seconds(29.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 4444) << "the next autosave is thirty seconds after the last";
    Seconds(0.6f);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 5555);
}

TEST_F(GameManagerPersistence, NoAutosaveAndNoAccrualAfterGameOver)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    gm->State()->GameOver = true;
    gm->State()->Coins = 4444;
    const int tokens = gm->State()->LoyaltyTokens;
    Seconds(301.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("kr_coins"));
    EXPECT_EQ(gm->State()->LoyaltyTokens, tokens);
    EXPECT_FALSE(LogContains("tokens (session time)"));

    Engine::Runtime::SetApplicationPaused(true);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 4444) << "the pause save still writes the state";
}

TEST_F(GameManagerPersistence, PlayTimeTokensAccrueEveryFiveMinutes)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    Seconds(300.1f);
    EXPECT_EQ(gm->State()->LoyaltyTokens, 25);
    EXPECT_TRUE(LogContains("[Kelvaro] +25 tokens (session time) · total=25"));
}

// One frame that lasted an hour (the process was stopped, the machine slept) is not an hour of play.
TEST_F(GameManagerPersistence, AFrameAfterALongGapPaysNoPlayTimeTokens)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    Engine::Runtime::SetClock(std::make_unique<Engine::HeadlessClock>(3600.0));
    Frames(1);
    EXPECT_EQ(gm->State()->LoyaltyTokens, 0);
    EXPECT_FALSE(LogContains("tokens (session time)"));
}

TEST_F(GameManagerPersistence, LeavingThePlaySceneSavesTheBalances)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    gm->State()->Coins = 3210;
    Engine::Object::DestroyImmediate(gm->GetGameObject());
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 3210);
}

TEST_F(GameManagerPersistence, BalancesSurviveARestartOfThePlayScene)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    gm->State()->Coins = 777;
    gm->State()->Gems = 3;
    gm->State()->LifetimeTokensEarned = 5'000'000'000LL;
    Engine::Runtime::Quit();
    Engine::Runtime::Reset();

    Engine::Ref<GameManager> next = Spawn(MakeData());
    EXPECT_EQ(next->State()->Coins, 777);
    EXPECT_EQ(next->State()->Gems, 3);
    EXPECT_EQ(next->State()->LifetimeTokensEarned, 5'000'000'000LL);
}

// Another writer changes the balance keys while the play scene is open (a daily reward, the menu's
// token sync finishing late): the change is carried into the state, not written over. Tokens are the
// token wallet's: the game manager reads them back and never writes them.
TEST_F(GameManagerPersistence, SaveMergesBalanceWritesOfOtherWriters)
{
    PlayerPrefs::SetInt("kr_coins", 1000);
    PlayerPrefs::SetInt("kr_tokens", 100);
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    gm->State()->Coins += 50;         // won in play
    Kelvaro::Core::TokenEconomy::AwardMissionDone(gm->State().get()); // +100, paid by the wallet
    PlayerPrefs::SetInt("kr_coins", 1200);  // +200 by a daily reward
    PlayerPrefs::SetInt("kr_tokens", 400);  // the server balance replaced the local one

    gm->SavePersistedBalances();
    EXPECT_EQ(gm->State()->Coins, 1250);
    EXPECT_EQ(gm->State()->LoyaltyTokens, 400);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 1250);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_tokens"), 400);

    gm->SavePersistedBalances();
    EXPECT_EQ(gm->State()->Coins, 1250) << "our own write is not merged again";

    PlayerPrefs::SetInt("kr_gems", 9);  // a key absent at load, written by another writer
    gm->SavePersistedBalances();
    EXPECT_EQ(gm->State()->Gems, 9);
}

// Coins missing at load: the state starts from the game data's 125, but another writer reads the
// missing key as 0, so its write of 50 is a gain of 50.
TEST_F(GameManagerPersistence, AnOutsideWriteToAKeyMissingAtLoadCountsFromZero)
{
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    ASSERT_EQ(gm->State()->Coins, 125);
    gm->State()->Coins += 10;
    PlayerPrefs::SetInt("kr_coins", 50);
    gm->SavePersistedBalances();
    EXPECT_EQ(gm->State()->Coins, 185);
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 185);
}

TEST_F(GameManagerPersistence, MergeClampsAtTheIntRange)
{
    PlayerPrefs::SetInt("kr_coins", -2'000'000'000);
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    gm->State()->Coins = 2'000'000'000;
    PlayerPrefs::SetInt("kr_coins", 2'000'000'000);
    gm->SavePersistedBalances();
    EXPECT_EQ(gm->State()->Coins, 2'147'483'647);
}

TEST_F(GameManagerPersistence, EveryFourthRunPrefills)
{
    struct Case {
        int stored;
        int minCells;
        int maxCells;
    };
    for (const Case& c : {Case{0, 0, 0}, Case{2, 0, 0}, Case{3, 5, 8}, Case{19, 5, 9}, Case{119, 5, 14}}) {
        PlayerPrefs::SetInt("kr_prefill_counter", c.stored);
        Engine::Ref<GameManager> gm = Spawn(MakeData());
        int filled = 0;
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                if (!gm->Grid()->IsEmpty(x, y)) {
                    ++filled;
                    EXPECT_TRUE(x > 0 && y > 0 && x < 7 && y < 7) << "the outer ring stays empty";
                }
            }
        }
        EXPECT_EQ(PlayerPrefs::GetInt("kr_prefill_counter"), c.stored + 1);
        EXPECT_GE(filled, c.minCells) << "stored " << c.stored;
        EXPECT_LE(filled, c.maxCells) << "stored " << c.stored;
        Engine::Runtime::Reset();
    }
    EXPECT_TRUE(LogContains("[Kelvaro] Game #20 — prefilled "));
}

TEST_F(GameManagerPersistence, RunCounterAtTheIntMaximumStaysThere)
{
    PlayerPrefs::SetInt("kr_prefill_counter", 2147483647);
    Spawn(MakeData());
    EXPECT_EQ(PlayerPrefs::GetInt("kr_prefill_counter"), 2147483647);
}

} // namespace
} // namespace GameplayTest

namespace GameplayTest {
namespace {

// A bought power spin not spun yet is refunded when the player leaves Play or quits; once spun, its
// price stays spent.
TEST_F(GameManagerPersistence, AnUnspunPowerSpinIsRefundedWhenPlayEnds)
{
    const struct {
        const char* name;
        void (*end)(GameManager&);
    } endings[] = {
        {"leaving Play", [](GameManager& gm) { Engine::Object::Destroy(gm.GetGameObject()); }},
        {"quitting", [](GameManager&) { Engine::Runtime::Quit(); }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.name);
        Engine::Ref<GameManager> gm = Spawn(MakeData());
        gm->State()->Coins = 6000;
        gm->BuyPowerSpin();
        ASSERT_TRUE(gm->State()->NextSpinForcedPower);
        gm->SavePersistedBalances();
        gm->SavePersistedBalances();
        EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 6000) << "an autosave or a kill keeps the price";
        EXPECT_EQ(gm->State()->Coins, 1000) << "the price held is no outside write";
        ending.end(*gm);
        Frames(1);
        EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 6000);
        Engine::Runtime::Reset();
        EXPECT_EQ(Spawn(MakeData())->State()->Coins, 6000);
        Engine::Runtime::Reset();
    }
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    gm->State()->Coins = 6000;
    gm->BuyPowerSpin();
    gm->DoSpin();
    Frames(1);
    ASSERT_FALSE(gm->State()->NextSpinForcedPower);
    gm->SavePersistedBalances();
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), gm->State()->Coins);
    EXPECT_LT(gm->State()->Coins, 6000);
}

// The spin that uses a bought power spin completes the purchase, so its price is on disk from that
// frame: a kill before the next autosave or quit must not give the price back for a spin already dealt.
TEST_F(GameManagerPersistence, AUsedPowerSpinsPriceIsOnDiskFromTheSpin)
{
    const EngineTest::TempDirectory folder;
    PlayerPrefs::Open(folder.Path());
    PlayerPrefs::SetString("kr_lastlogin_ticks", std::to_string(Engine::UtcClock::TodayMidnightTicks()));
    PlayerPrefs::SetInt("kr_coins", 6000);
    PlayerPrefs::Save();
    Engine::Ref<GameManager> gm = Spawn(MakeData());
    gm->BuyPowerSpin();
    ASSERT_TRUE(gm->State()->NextSpinForcedPower);
    gm->DoSpin();
    Frames(1);
    ASSERT_FALSE(gm->State()->NextSpinForcedPower) << "the spin has used the power spin";

    PlayerPrefs::Open(folder.Path());
    EXPECT_EQ(PlayerPrefs::GetInt("kr_coins"), 1000) << "what a start after a kill here reads";
    PlayerPrefs::OpenInMemory();
}

} // namespace
} // namespace GameplayTest
