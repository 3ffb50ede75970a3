#pragma once

#include "Engine/Storage/Resources.h"
#include "Platform/Sdl/SdlPlatform.h"

#include <benchmark/benchmark.h>

// The main of a benchmark program that draws: the engine starts as the game's does (its resources and
// the SDL platform layer), then the benchmarks run. `registerGame` adds what the program needs beyond.
inline int RunDrawingBenchmarks(int argc, char** argv, void (*registerGame)() = nullptr)
{
    Engine::Resources::SetRoot(KELVARO_RESOURCES_DIR);
    Platform::Sdl::SdlPlatform::Install();
    if (registerGame) {
        registerGame();
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
