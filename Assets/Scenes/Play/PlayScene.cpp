#include "Scenes/Play/PlayScene.h"

#include "Engine/Loop/Application.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Random.h"
#include "Gameplay/DeveloperKeys.h"
#include "Gameplay/GameDataAsset.h"
#include "Gameplay/GameManager.h"
#include "Scenes/Play/PlayBoardLayout.h"
#include "Scenes/Play/PlayEffectsLayout.h"
#include "Scenes/Kits/LayoutKit.h"
#include "Scenes/Play/PlayHudLayout.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Ads/BannerStrip.h"

#include <string_view>
#include <vector>

namespace Kelvaro::Scenes {

namespace {

constexpr float BannerGap = 10.0f;

bool StaysFullScreen(std::string_view name)
{
    return name == "Backdrop" || name.ends_with("Modal");
}

// The play screen, all but its backdrop and its modals, is one column of the reference size in the
// middle of the canvas, so a window of another shape adds backdrop around it rather than pulling the
// controls away from the board. The banner has a band of its own at the bottom: the column is shrunk
// evenly towards its top so that nothing a player taps lies under the banner.
void LayOutTheColumn(const Engine::Ref<Engine::Canvas>& canvas)
{
    const Engine::Ref<Engine::Transform> root = canvas->GetTransform();
    std::vector<Engine::Ref<Engine::Transform>> screen;
    for (int i = 0; i < root->ChildCount(); ++i) {
        Engine::Ref<Engine::Transform> child = root->GetChild(i);
        if (!StaysFullScreen(child->GetGameObject()->Name())) {
            screen.push_back(child);
        }
    }
    const Engine::Vector2 reference = canvas->referenceResolution;
    const float band = Platform::Ads::BannerStrip::Height + BannerGap;
    const float share = 1.0f - band / reference.y;
    // Centred on the canvas less the band: the space left over is shared evenly above and below.
    Engine::Ref<Engine::RectTransform> content = LayoutKit::MakeRect("Content", root);
    LayoutKit::Pin(content, LayoutKit::Centre, {0.0f, band * 0.5f}, reference);
    content->SetLocalScale({share, share, 1.0f});
    content->SetSiblingIndex(1);
    for (const Engine::Ref<Engine::Transform>& child : screen) {
        child->SetParent(content, false);
    }
}

} // namespace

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
    LayOutTheColumn(board.canvas);
    if (Engine::Application::IsDevelopmentBuild()) {
        gameManager->GetGameObject()->AddComponent<Gameplay::DeveloperKeys>();
    }
}

} // namespace Kelvaro::Scenes
