#include "Scenes/PlayScene.h"

#include "Engine/Loop/Application.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Random.h"
#include "Gameplay/DeveloperKeys.h"
#include "Gameplay/GameDataAsset.h"
#include "Gameplay/GameManager.h"
#include "Scenes/PlayBoardLayout.h"
#include "Scenes/PlayEffectsLayout.h"
#include "Scenes/PlayHudLayout.h"

namespace Kelvaro::Scenes {

void PlayScene::Build()
{
    Engine::Ref<Gameplay::GameManager> gameManager =
        Engine::GameObject::Create("GameManager")->AddComponent<Gameplay::GameManager>();
    gameManager->gameData = Gameplay::GameDataAsset::Load();
    // A seeded run (--seed) deals the same shapes too; the pool takes non-negative seeds only.
    if (const std::optional<std::uint32_t> seed = Engine::Random::Seed()) {
        gameManager->randomSeed = static_cast<int>(*seed & 0x7fffffffu);
    }
    const PlayBoardLayout::Parts board = PlayBoardLayout::Build(gameManager);
    PlayHudLayout::Build(board, gameManager);
    PlayEffectsLayout::Build(board, gameManager);
    if (Engine::Application::IsDevelopmentBuild()) {
        gameManager->GetGameObject()->AddComponent<Gameplay::DeveloperKeys>();
    }
}

} // namespace Kelvaro::Scenes
