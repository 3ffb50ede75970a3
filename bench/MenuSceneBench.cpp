#include "BenchMain.h"
#include "Engine/Base/Log.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Screen.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Platform/Sdl/SdlRenderer.h"
#include "Scenes/Menu/MenuScene.h"
#include "Scenes/RegisterGame.h"
#include "UI/Menu/MenuController.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using Kelvaro::UI::MenuController;

// Frames between two openings of a panel: its entrance has played out by then.
constexpr int FramesPerOpening = 30;

// The Menu scene on a portrait 1080 x 1920 screen, headless, with the game's resources (its baked art
// among them) and the log kept quiet. A first start has fresh preferences, so a welcome panel opens over
// the menu; otherwise the intro has been seen.
Engine::Ref<MenuController> LoadMenuScene(bool firstStart = false)
{
    Engine::Log::SetEchoToStderr(false);
    Engine::PlayerPrefs::OpenInMemory();
    if (!firstStart) {
        Engine::PlayerPrefs::SetInt(MenuController::PrefSeenIntro, 1);
        Engine::PlayerPrefs::SetInt("kr_score", 123456);
    }
    Engine::Runtime::Reset();
    Engine::Screen::SetSize(1080, 1920);
    Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::MenuScene::Name);
    Engine::Runtime::RunFrame();
    return Engine::GameObject::FindObjectOfType<MenuController>();
}

// A first start's scene and its first frame, built again and again (pictures stay loaded between builds).
void BM_MenuSceneStartNull(benchmark::State& state)
{
    Engine::NullRenderer renderer;
    for (auto _ : state) {
        if (!LoadMenuScene(true)) {
            state.SkipWithError("the Menu scene has no controller");
            return;
        }
        Engine::UiDrawer::DrawFrame(renderer);
    }
    Engine::Runtime::Reset();
}

// The same, its first frame drawn by a fresh software renderer at 1080 x 1920: every picture on screen is
// prepared (cut, scaled and tinted) anew, as at a player's start.
void BM_MenuSceneStartSoftware(benchmark::State& state)
{
    for (auto _ : state) {
        std::unique_ptr<Engine::Renderer> renderer = Platform::Sdl::SdlRenderer::OpenOffscreen(1080, 1920);
        if (!renderer || !LoadMenuScene(true)) {
            state.SkipWithError("no off-screen renderer or no Menu scene");
            return;
        }
        Engine::UiDrawer::DrawFrame(*renderer);
    }
    Engine::Runtime::Reset();
}

template <typename Activity>
void RunFrames(benchmark::State& state, Activity activity)
{
    Engine::NullRenderer renderer;
    Engine::Ref<MenuController> menu = LoadMenuScene();
    if (!menu) {
        state.SkipWithError("the Menu scene has no controller");
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        activity(*menu, frame++);
        Engine::Runtime::RunFrame();
        Engine::UiDrawer::DrawFrame(renderer);
    }
    Engine::Runtime::Reset();
}

void BM_MenuIdleFrameNull(benchmark::State& state)
{
    RunFrames(state, [](MenuController&, int) {});
}

// A panel punching in over the menu, again and again.
void BM_MenuPanelEntranceFrameNull(benchmark::State& state)
{
    RunFrames(state, [](MenuController& menu, int frame) {
        if (frame % FramesPerOpening == 0) {
            MenuController::Show(menu.howToPlayModal, false);
        }
    });
}

BENCHMARK(BM_MenuSceneStartNull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuSceneStartSoftware)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MenuIdleFrameNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuPanelEntranceFrameNull)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunDrawingBenchmarks(argc, argv, Kelvaro::Scenes::RegisterGame);
}
