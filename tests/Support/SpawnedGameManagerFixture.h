#pragma once

#include "Support/GameManagerFixture.h"

namespace GameplayTest {

// The fixture's test data and a game manager spawned with it before each test.
class SpawnedGameManagerFixture : public GameManagerFixture {
protected:
    void SetUp() override
    {
        GameManagerFixture::SetUp();
        data = MakeData();
        gm = Spawn(data);
        state = gm->State().get();
    }

    std::shared_ptr<Kelvaro::Core::GameData> data;
    Engine::Ref<Kelvaro::Gameplay::GameManager> gm;
    Kelvaro::Core::GameState* state = nullptr;
};

} // namespace GameplayTest
