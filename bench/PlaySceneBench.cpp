/*
 * Measures frames of the Play scene during two activities, spinning and clearing lines, each with
 * a null renderer and with a software one. Every benchmark loads the scene afresh, then per
 * iteration lets its activity act, runs an engine frame and draws it. Comparing the two renderers
 * separates the cost of the game and engine from that of producing pixels.
 */
#include "BenchMain.h"
#include "Core/Int2.h"
#include "Engine/Base/Log.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Base/Random.h"
#include "Engine/Render/NullRenderer.h"
#include "Platform/Sdl/SdlRenderer.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Loop/Screen.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GridController.h"
#include "Scenes/Play/PlayScene.h"
#include "Scenes/RegisterGame.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

using Kelvaro::Core::Int2;
using Kelvaro::Gameplay::GameManager;

// Frames between two clear waves: each wave of a row and a column has flashed out by then.
constexpr int FramesPerWave = 40;

// The Play scene on a portrait 1080 x 1920 screen, headless, with the log kept quiet.
Engine::Ref<GameManager> LoadPlayScene()
{
    Engine::Log::SetEchoToStderr(false);
    Engine::PlayerPrefs::OpenInMemory();
    Engine::Runtime::Reset();
    // Seeded before the scene loads, so its random choices start from the same state in every run.
    Engine::Random::InitState(11);
    Engine::Screen::SetSize(1080, 1920);
    Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::PlayScene::Name);
    // One frame runs before the manager is looked up; the caller must still check the result for
    // null.
    Engine::Runtime::RunFrame();
    return GameManager::Instance();
}

// Keeps a spin running: when one has ended, empties the tray and spins again.
void KeepSpinning(GameManager& gm)
{
    if (gm.Busy()) {
        return;
    }
    // Tray and energy are set again before every spin, so neither depends on how many spins came
    // before.
    gm.State()->Pieces = {};
    gm.State()->Energy = 1000;
    gm.DoSpin();
}

// Keeps a clear wave of row 3 and column 4 running.
void KeepClearing(GameManager& gm, int frame)
{
    // Starts a wave on frames 0, 40, 80 and so on, and leaves the frames between to play it out.
    if (frame % FramesPerWave != 0) {
        return;
    }
    std::vector<Int2> cells;
    for (int i = 0; i < 8; ++i) {
        cells.push_back({i, 3});
        // The row already holds (4, 3), so the column skips it: 8 + 7 = 15 distinct cells.
        if (i != 3) {
            cells.push_back({4, i});
        }
    }
    gm.views.gridController->AnimateClearedCells(cells);
}

// The caller owns the renderer, which must outlive the call. The activity receives the manager and
// a frame number that counts from 0 in each run.
template <typename Activity>
void RunFrames(benchmark::State& state, Engine::Renderer& renderer, Activity activity)
{
    Engine::Ref<GameManager> gm = LoadPlayScene();
    if (!gm) {
        state.SkipWithError("the Play scene has no game manager");
        return;
    }
    // The first drawing paints the whole screen; the busiest frame counted is one of the activity's own.
    Engine::UiDrawer::DrawFrame(renderer);
    int frame = 0;
    double busiestMs = 0.0;
    for (auto _ : state) {
        // The library reports an average, which hides a single slow frame, so each one is also
        // timed here. With 99 frames of 4 ms and one of 12 ms the average is 4.08 ms, but the
        // counter shows 12.
        const auto start = std::chrono::steady_clock::now();
        activity(*gm, frame++);
        Engine::Runtime::RunFrame();
        Engine::UiDrawer::DrawFrame(renderer);
        busiestMs = std::max(busiestMs, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["busiest_ms"] = busiestMs;
    Engine::Runtime::Reset();
}

// Returns null after marking the benchmark as skipped, so callers only have to leave without
// running any frames.
std::unique_ptr<Engine::Renderer> OpenSoftwareRenderer(benchmark::State& state)
{
    // Set before the renderer opens, so that SDL needs no display; the final 1 replaces a value
    // already in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<Engine::Renderer> renderer = Platform::Sdl::SdlRenderer::OpenOffscreen(1080, 1920);
    if (!renderer) {
        state.SkipWithError("no off-screen renderer");
    }
    return renderer;
}

void BM_PlaySpinFrameNull(benchmark::State& state)
{
    Engine::NullRenderer renderer;
    RunFrames(state, renderer, [](GameManager& gm, int) { KeepSpinning(gm); });
}

void BM_PlayClearWaveFrameNull(benchmark::State& state)
{
    Engine::NullRenderer renderer;
    RunFrames(state, renderer, [](GameManager& gm, int frame) { KeepClearing(gm, frame); });
}

void BM_PlaySpinFrameSoftware(benchmark::State& state)
{
    if (std::unique_ptr<Engine::Renderer> renderer = OpenSoftwareRenderer(state)) {
        RunFrames(state, *renderer, [](GameManager& gm, int) { KeepSpinning(gm); });
    }
}

void BM_PlayClearWaveFrameSoftware(benchmark::State& state)
{
    if (std::unique_ptr<Engine::Renderer> renderer = OpenSoftwareRenderer(state)) {
        RunFrames(state, *renderer, [](GameManager& gm, int frame) { KeepClearing(gm, frame); });
    }
}

BENCHMARK(BM_PlaySpinFrameNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayClearWaveFrameNull)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaySpinFrameSoftware)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayClearWaveFrameSoftware)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    // The game's registration runs before any benchmark, because the scene is loaded by name.
    return RunDrawingBenchmarks(argc, argv, &Kelvaro::Scenes::RegisterGame);
}
