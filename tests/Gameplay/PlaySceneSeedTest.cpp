/*
 * Spins the Play scene twice from one random seed and compares the shape ids that land in the
 * three tray slots.
 */
#include "Support/GameManagerFixture.h"

#include "Core/GameState.h"
#include "Core/Piece.h"
#include "Engine/Base/Random.h"
#include "Engine/Objects/SceneManager.h"
#include "Gameplay/GameManager.h"
#include "Scenes/Play/PlayScene.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace GameplayTest {
namespace {

using Kelvaro::Gameplay::GameManager;

// One seed must repeat a whole run, the shapes a spin deals included.
class PlaySceneSeedTest : public GameManagerFixture {
protected:
    std::array<std::string, 3> FirstTrayAfterLoadingWithSeed(std::uint32_t seed)
    {
        // Seeding comes before the scene load, so random draws made while loading repeat as well.
        Engine::Random::InitState(seed);
        Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::PlayScene::Name);
        Frames(2);
        Engine::Ref<GameManager> gm = GameManager::Instance();
        std::array<std::string, 3> tray;
        // A gtest ASSERT needs a function returning void, so a missing manager is recorded as a
        // failure and three empty ids are returned.
        if (!gm) {
            ADD_FAILURE() << "no game manager in the Play scene";
            return tray;
        }
        gm->DoSpin();
        Frames(240);
        for (std::size_t slot = 0; slot < tray.size(); ++slot) {
            const auto& piece = gm->State()->Pieces[slot];
            tray[slot] = piece ? piece->ShapeId : "";
        }
        return tray;
    }
};

TEST_F(PlaySceneSeedTest, TheSameSeedDealsTheSameTray)
{
    std::array<std::string, 3> first = FirstTrayAfterLoadingWithSeed(12345);
    EXPECT_EQ(first, FirstTrayAfterLoadingWithSeed(12345));
    // Two trays left empty would also compare equal, so this shows the spin dealt something.
    EXPECT_NE(first[0], "");
}

} // namespace
} // namespace GameplayTest
