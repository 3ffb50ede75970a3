#include "Support/LiveBackendFixture.h"
#include "Support/MenuFixture.h"

#include "Engine/Storage/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace UiTest {
namespace {

// The real menu of a signed-in player against a live game server.
class MenuLeaderboardLiveTest : public EngineTest::WithLiveServer<MenuFixture> {};

TEST_F(MenuLeaderboardLiveTest, TheMenuSubmitsTheStoredScoreToTheLifetimeBoardAsItWakes)
{
    StartSignedIn();
    Engine::PlayerPrefs::SetInt("kr_score", 1234);
    LoadMenu();
    FramesUntil([&] { return LogContains("[LB] Submitted · type=lifetime · score=1234"); });
}

} // namespace
} // namespace UiTest
