/*
 * Builds a small, repeatable game for tests of the game manager: a pinned date, a fixed seed and a
 * handful of shapes, payouts and one level. A test spawns a manager on such data, then places
 * cells, pieces and quests directly instead of playing up to them, and reads the outcome from
 * quests, sounds and the log. The clock override and the sink for token awards are global, so
 * TearDown takes both out again.
 */
#include "Support/GameManagerFixture.h"

#include "Backend/TokenLedgerSync.h"
#include "Core/TokenEconomy.h"
#include "Effects/Audio/AudioManager.h"
#include "Engine/Audio/AudioOutput.h"
#include "Engine/Audio/RecordingAudioOutput.h"
#include "Engine/Base/Random.h"
#include "Engine/Base/UtcClock.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Storage/PlayerPrefs.h"

namespace GameplayTest {

using namespace Kelvaro;

void GameManagerFixture::SetUp()
{
    EngineTestFixture::SetUp();
    Engine::UtcClock::SetOverride(Engine::UtcClock::FromDate(2026, 12, 27, 12));
    Engine::Random::InitState(7);
    // Token awards go to the token wallet as in the game: paid into the stored balance and queued.
    Kelvaro::Backend::TokenLedgerSync::InstallEarnSink();
}

void GameManagerFixture::TearDown()
{
    EngineTestFixture::TearDown();
    // The sink goes after the engine reset, so an award made by an object on its way out still
    // finds it.
    Kelvaro::Core::TokenEconomy::SetEarnSink({});
    Engine::UtcClock::ClearOverride();
}

Engine::Ref<Gameplay::GameManager> GameManagerFixture::Spawn(std::shared_ptr<const Core::GameData> data)
{
    // The data is set while the object is inactive, so the manager has it when it wakes; one frame
    // then runs before the test gets it.
    Engine::Ref<Gameplay::GameManager> gm = AddWoken<Gameplay::GameManager>(
        "GameManager", [&](Gameplay::GameManager& manager) { manager.gameData = std::move(data); });
    Frames(1);
    return gm;
}

void GameManagerFixture::FillCell(Gameplay::GameManager& gm, int x, int y, Core::PowerType power)
{
    Core::Cell cell;
    cell.Power = power;
    cell.ShapeId = "dot";
    gm.Grid()->PlaceSingle(x, y, cell);
}

// With exceptX 2 every column but 2 is filled, so a single cell there completes the row. A value
// outside the row fills it whole.
void GameManagerFixture::FillRow(Gameplay::GameManager& gm, int y, int exceptX)
{
    for (int x = 0; x < gm.Grid()->Size; ++x) {
        if (x != exceptX) {
            FillCell(gm, x, y);
        }
    }
}

// Sets the piece and the selection together. The slot is not checked, so it must be one the state
// already has.
void GameManagerFixture::Select(Gameplay::GameManager& gm, const std::string& shapeId, int slot)
{
    gm.State()->Pieces[slot] = Core::Piece::From(gm.Data()->GetShape(shapeId));
    gm.State()->SelectedIdx = slot;
}

Engine::Ref<Effects::DailyQuestManager> GameManagerFixture::LaunchQuests()
{
    std::vector<Effects::DailyQuestManager::Quest> quests = Effects::DailyQuestManager::QuestPool();
    for (Effects::DailyQuestManager::Quest& quest : quests) {
        // Far out of reach, so a test can count progress without completing a quest.
        quest.goal = 1'000'000;
    }
    // The whole pool is stored under today's date before the component exists, so a current set is
    // there for it to load.
    Engine::PlayerPrefs::SetString(Effects::DailyQuestManager::PrefQuestsJson,
                                   Effects::DailyQuestManager::SerializeQuests(quests));
    Engine::PlayerPrefs::SetString(Effects::DailyQuestManager::PrefQuestsDay,
                                   std::to_string(Engine::UtcClock::TodayMidnightTicks()));
    return Engine::GameObject::Create(Effects::DailyQuestManager::ObjectName)->AddComponent<Effects::DailyQuestManager>();
}

// Needs a quest manager, as from LaunchQuests. An unknown id fails the test and gives -1, while
// the test itself runs on.
int GameManagerFixture::QuestProgress(const std::string& id)
{
    for (const Effects::DailyQuestManager::Quest& quest : Effects::DailyQuestManager::Instance()->ActiveQuests()) {
        if (quest.id == id) {
            return quest.progress;
        }
    }
    ADD_FAILURE() << "no quest " << id;
    return -1;
}

void GameManagerFixture::RecordSounds()
{
    Engine::AudioOutput::UseRecording();
    Engine::GameObject::Create(Effects::AudioManager::ObjectName)->AddComponent<Effects::AudioManager>();
}

// The cast is unchecked and holds only while the recording output is in use, so RecordSounds must
// come first.
std::vector<std::string> GameManagerFixture::SoundsPlayed()
{
    std::vector<std::string> names;
    for (const Engine::RecordingAudioOutput::Record& play :
         static_cast<Engine::RecordingAudioOutput&>(Engine::AudioOutput::Current()).Plays()) {
        names.push_back(play.clipName);
    }
    return names;
}

// The headless clock steps 1/60 s a frame.
void GameManagerFixture::Seconds(float seconds)
{
    // Adding a half rounds to the nearest frame, so a product just under a whole number loses
    // none: 0.25 s gives 15 frames.
    Frames(static_cast<int>(seconds * 60.0f + 0.5f));
}

std::vector<std::string> GameManagerFixture::LogLines() const
{
    return RecordedLog().Lines();
}

std::vector<std::string> GameManagerFixture::ErrorLines() const
{
    return RecordedLog().Lines(Engine::LogLevel::Error);
}

// Gives the first match, for comparing the order of lines. A missing line gives npos, the largest
// value, so it would count as later than any line found.
std::size_t GameManagerFixture::LogIndex(const std::string& fragment) const
{
    const std::vector<std::string> lines = LogLines();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].find(fragment) != std::string::npos) {
            return i;
        }
    }
    return std::string::npos;
}

Core::ShapePtr GameManagerFixture::MakeShape(const std::string& id, std::vector<Core::Int2> cells, Core::Tier tier,
                                             int weight, Core::PowerType power)
{
    auto shape = std::make_shared<Core::ShapeDefinition>();
    shape->Id = id;
    shape->Label = id + " label";
    shape->Cells = std::move(cells);
    shape->Tier = tier;
    shape->Weight = weight;
    shape->Power = power;
    return shape;
}

std::shared_ptr<Core::GameData> GameManagerFixture::MakeData()
{
    auto data = std::make_shared<Core::GameData>();
    // Only "dot" has a weight above zero, so a draw by weight can yield nothing else; tests place
    // the others by id.
    data->Shapes = {
        MakeShape("dot", {{0, 0}}, Core::Tier::Mini, 1),
        MakeShape("wild", {{0, 0}}, Core::Tier::Wild, 0),
        MakeShape("bar3", {{0, 0}, {1, 0}, {2, 0}}, Core::Tier::Major, 0),
        MakeShape("rect32", {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}, Core::Tier::Minor, 0),
        MakeShape("bomb", {{0, 0}}, Core::Tier::Bomb, 0, Core::PowerType::Bomb),
    };
    Core::TierPayout mini;
    mini.Tier = Core::Tier::Mini;
    mini.Coins = 300;
    mini.Multiplier = 2;
    mini.FillMini = 10;
    mini.FillMinor = 5;
    mini.FillMajor = 2;
    mini.FillGrand = 1;
    // The copies keep the multiplier and fills of mini: major changes its coins to 500, bomb stays
    // at 300. The Minor and Wild tiers have shapes above but no payout entry.
    Core::TierPayout major = mini;
    major.Tier = Core::Tier::Major;
    major.Coins = 500;
    Core::TierPayout bomb = mini;
    bomb.Tier = Core::Tier::Bomb;
    data->TierPayouts = {mini, major, bomb};
    auto level = std::make_shared<Core::LevelDefinition>();
    level->Number = 1;
    level->GoalType = Core::GoalType::Lines;
    level->GoalValue = 3;
    level->TargetSpins = 5;
    data->Levels = {level};
    return data;
}

} // namespace GameplayTest
