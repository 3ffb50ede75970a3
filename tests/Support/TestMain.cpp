#include "Engine/Loop/Application.h"
#include "Engine/Storage/Resources.h"
#include "Platform/Sdl/SdlPlatform.h"
#include "Scenes/RegisterGame.h"
#include "Support/TestStore.h"

#include <gtest/gtest.h>

// Every test program starts the engine the way the game does: its resources, version, the SDL
// platform layer, and the game's scenes and start-up hooks; and it runs on the store the environment
// names.
int main(int argc, char** argv)
{
    Engine::Application::SetVersion(KELVARO_VERSION);
    Engine::Resources::SetRoot(KELVARO_RESOURCES_DIR);
    Platform::Sdl::SdlPlatform::Install();
    Kelvaro::Scenes::RegisterGame();
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::AddGlobalTestEnvironment(EngineTest::TestStore::SkipWhereUnavailable());
    return RUN_ALL_TESTS();
}
