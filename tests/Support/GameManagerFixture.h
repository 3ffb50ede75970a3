#pragma once

#include "Core/GameData.h"
#include "Core/ShapeDefinition.h"
#include "Effects/Progression/DailyQuestManager.h"
#include "Engine/Objects/Ref.h"
#include "Gameplay/GameManager.h"
#include "Support/EngineTestFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace GameplayTest {

// The clean engine of the engine fixture with a fixed UTC day and a seeded global random source.
class GameManagerFixture : public EngineTest::EngineTestFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // A game manager on its own object, woken with the given data, started by one frame.
    Engine::Ref<Kelvaro::Gameplay::GameManager> Spawn(std::shared_ptr<const Kelvaro::Core::GameData> data);

    // Puts a cell on the board without placing a piece.
    static void FillCell(Kelvaro::Gameplay::GameManager& gm, int x, int y,
                         Kelvaro::Core::PowerType power = Kelvaro::Core::PowerType::None);
    static void FillRow(Kelvaro::Gameplay::GameManager& gm, int y, int exceptX = -1);
    // Puts a piece of the shape in the tray slot and selects it.
    static void Select(Kelvaro::Gameplay::GameManager& gm, const std::string& shapeId, int slot = 0);

    // Today's quests: the whole pool, each with a goal no test reaches, so every report stays visible.
    static Engine::Ref<Kelvaro::Effects::DailyQuestManager> LaunchQuests();
    // The progress of today's quest of that id on the running quest manager.
    static int QuestProgress(const std::string& id);
    // The sound player on the recording output, from here on; SoundsPlayed names the clips it played.
    static void RecordSounds();
    static std::vector<std::string> SoundsPlayed();

    void Seconds(float seconds);
    std::vector<std::string> LogLines() const;
    std::size_t LogIndex(const std::string& fragment) const;
    std::vector<std::string> ErrorLines() const;

    // Test data: a board of 8, one level (Lines goal 3, 5 target spins), payout rows for Mini,
    // Major and Bomb, and the shapes below. Only "dot" deals from the pool unless a test says so.
    static std::shared_ptr<Kelvaro::Core::GameData> MakeData();
    static Kelvaro::Core::ShapePtr MakeShape(const std::string& id, std::vector<Kelvaro::Core::Int2> cells,
                                             Kelvaro::Core::Tier tier, int weight,
                                             Kelvaro::Core::PowerType power = Kelvaro::Core::PowerType::None);
};

} // namespace GameplayTest
