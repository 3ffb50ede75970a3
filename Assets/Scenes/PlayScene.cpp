#include "Scenes/PlayScene.h"

#include "Engine/Loop/Application.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Random.h"
#include "Gameplay/DeveloperKeys.h"
#include "Gameplay/GameDataAsset.h"
#include "Gameplay/GameManager.h"
#include "Scenes/PlayBoardLayout.h"
#include "Scenes/PlayEffectsLayout.h"
#include "Scenes/LayoutKit.h"
#include "Scenes/PlayHudLayout.h"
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

// The banner has a band of its own at the bottom: the play screen, all but its backdrop and its
// modals, is shrunk evenly towards the top so that nothing a player taps lies under the banner.
void LeaveRoomForTheBanner(const Engine::Ref<Engine::Canvas>& canvas)
{
    const Engine::Ref<Engine::Transform> root = canvas->GetTransform();
    std::vector<Engine::Ref<Engine::Transform>> screen;
    for (int i = 0; i < root->ChildCount(); ++i) {
        Engine::Ref<Engine::Transform> child = root->GetChild(i);
        if (!StaysFullScreen(child->GetGameObject()->Name())) {
            screen.push_back(child);
        }
    }
    Engine::Ref<Engine::RectTransform> content = LayoutKit::MakeRect("Content", root);
    LayoutKit::StretchOver(content);
    content->SetPivot(LayoutKit::TopCentre);
    const float share = 1.0f - (Platform::Ads::BannerStrip::Height + BannerGap) / canvas->referenceResolution.y;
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
    LeaveRoomForTheBanner(board.canvas);
    if (Engine::Application::IsDevelopmentBuild()) {
        gameManager->GetGameObject()->AddComponent<Gameplay::DeveloperKeys>();
    }
}

} // namespace Kelvaro::Scenes
