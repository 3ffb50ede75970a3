#include "Support/OffscreenPlayFixture.h"

#include "Engine/Objects/SceneManager.h"
#include "Platform/SignIn/AccountChooser.h"
#include "Scenes/Play/PlayScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace UiTest {
namespace {

// The sign-in plugin's account chooser drawn over the play screen.
class AccountChooserScreenshotTest : public GameplayTest::OffscreenPlayFixture {};

TEST_F(AccountChooserScreenshotTest, TheChooserDimsTheGameAndShowsItsCardAboveIt)
{
    Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::PlayScene::Name);
    Frames(2);
    // Shared: the chooser is torn down with the scene after this test body, and cancels then.
    const auto cancelled = std::make_shared<bool>(false);
    Platform::SignIn::AccountChooser::Open({{"player.one@example.com", "Player One"}, {"player.two@example.com", "Player Two"}},
        [](std::size_t) {}, [cancelled] { *cancelled = true; });
    Frames(1);
    const std::shared_ptr<const Engine::Texture> picture = Screenshot("account-chooser");
    if (!picture) {
        GTEST_SKIP() << "no off-screen window";
    }
    const Engine::Color card = PixelAt(*picture, {Width / 2.0f, Height / 2.0f + 200.0f});
    EXPECT_GT(card.r, 0.9f);
    EXPECT_GT(card.b, 0.9f);
    const Engine::Color dimmed = PixelAt(*picture, {8.0f, 8.0f});
    EXPECT_LT(dimmed.r + dimmed.g + dimmed.b, 0.6f) << "the game behind is dimmed";
    EXPECT_FALSE(*cancelled);
}

} // namespace
} // namespace UiTest
