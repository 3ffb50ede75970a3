#pragma once

namespace Kelvaro::Scenes {

// Registers every scene of the game and every persistent service's start-up hook with the engine,
// in the order they run. Called once per process, before the engine boots: by main, the benchmarks
// and the test programs. A new scene or persistent service is added to the list in RegisterGame.cpp.
void RegisterGame();

} // namespace Kelvaro::Scenes
