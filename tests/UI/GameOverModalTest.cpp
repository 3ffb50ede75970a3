#include "Support/WidgetFixture.h"

#include "Effects/Ads/AdManager.h"
#include "Engine/Storage/Resources.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Support/TempDirectory.h"
#include "UI/GameOverModal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace UiTest {
namespace {

using Kelvaro::UI::GameOverModal;

// An ad network stand-in whose interstitial is ready and closes when the test says so.
class ReadyAdManager : public Kelvaro::Effects::AdManager {
public:
    bool IsInterstitialReady() const override { return !_pending; }
    void ShowInterstitial(std::function<void()> onClosed) override
    {
        ++shown;
        _pending = std::move(onClosed);
    }
    void Close()
    {
        auto closed = std::exchange(_pending, nullptr);
        if (closed) {
            closed();
        }
    }
    int shown = 0;

private:
    std::function<void()> _pending;
};

class GameOverModalTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        modal = AddAsleep<GameOverModal>("GameOver");
        modal->group = modal->GetGameObject()->AddComponent<Engine::CanvasGroup>();
        modal->titleText = MakeText("Title");
        modal->scoreText = MakeText("Score");
        modal->highScoreText = MakeText("Best");
        modal->highScoreText->GetRectTransform()->SetAnchoredPosition({40.0f, 0.0f});
        modal->restartButton = MakeButton("Restart");
        modal->restartButtonLabel = MakeText("RestartLabel");
        modal->reviveAdButton = MakeButton("ReviveAd");
        modal->reviveAdLabel = MakeText("ReviveAdLabel");
        modal->reviveCoinButton = MakeButton("ReviveCoin");
        modal->reviveCoinLabel = MakeText("ReviveCoinLabel");
    }

    void ShowWithCounter()
    {
        modal->ShowFull(1234567, 1234567, true, true, 1000, [this] { ++revives; }, [this] { ++revives; },
                        [this] { ++restarts; });
    }

    Engine::Ref<GameOverModal> modal;
    int restarts = 0;
    int revives = 0;
};

TEST_F(GameOverModalTest, WakesHiddenWithTheBestScoreMovedDown)
{
    Wake(modal);
    EXPECT_FLOAT_EQ(modal->group->alpha, 0.0f);
    EXPECT_FALSE(modal->group->interactable);
    EXPECT_FALSE(modal->group->blocksRaycasts);
    EXPECT_EQ(modal->highScoreText->GetRectTransform()->AnchoredPosition(), Engine::Vector2(40.0f, -310.0f));
}

TEST_F(GameOverModalTest, ShowWritesScoresAndOffersOnlyTheRestart)
{
    Wake(modal);
    ShowWithCounter();
    EXPECT_EQ(modal->titleText->text, "GAME OVER");
    EXPECT_EQ(modal->scoreText->text, "1,234,567");
    EXPECT_EQ(modal->highScoreText->text, "BEST  1,234,567");
    EXPECT_EQ(modal->restartButtonLabel->text, "PLAY AGAIN");
    EXPECT_FALSE(modal->reviveAdButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(modal->reviveCoinButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(modal->reviveAdLabel->text, "");
    EXPECT_EQ(modal->reviveCoinLabel->text, "");
    EXPECT_FLOAT_EQ(modal->group->alpha, 1.0f);
    EXPECT_TRUE(modal->group->interactable);
    EXPECT_TRUE(modal->group->blocksRaycasts);
    EXPECT_TRUE(modal->restartButtonLabel->GetGameObject()->ActiveSelf()) << "no button sprite in the resources";
}

TEST_F(GameOverModalTest, WithoutAnAdManagerATapRestartsAtOnce)
{
    Wake(modal);
    ShowWithCounter();
    modal->restartButton->Press();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(revives, 0);
    EXPECT_FLOAT_EQ(modal->group->alpha, 0.0f);
    EXPECT_TRUE(modal->restartButton->interactable);
    EXPECT_TRUE(LogContains("[GameOverModal] Interstitial not ready — restarting without ad."));
}

TEST_F(GameOverModalTest, TwoTapsWithAnAdReadyShowOneAdAndRestartOnceItCloses)
{
    Engine::Ref<ReadyAdManager> ads = Engine::GameObject::Create("Ads")->AddComponent<ReadyAdManager>();
    Wake(modal);
    ShowWithCounter();
    modal->restartButton->Press();
    modal->restartButton->Press();
    EXPECT_EQ(ads->shown, 1);
    EXPECT_EQ(restarts, 0) << "waits for the ad";
    EXPECT_FLOAT_EQ(modal->group->alpha, 1.0f);

    ads->Close();
    EXPECT_EQ(restarts, 1);
    EXPECT_FLOAT_EQ(modal->group->alpha, 0.0f);
    EXPECT_TRUE(modal->restartButton->interactable);
}

TEST_F(GameOverModalTest, AButtonSpriteInTheResourcesTakesTheLabelsPlace)
{
    const EngineTest::TempDirectory resources;
    const std::filesystem::path& root = resources.Path();
    std::filesystem::create_directories(root / "UI");
    // A 1 x 1 PNG.
    const unsigned char png[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
                                 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1F,
                                 0x15, 0xC4, 0x89, 0x00, 0x00, 0x00, 0x0B, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
                                 0x0F, 0x04, 0x00, 0x09, 0xFB, 0x03, 0xFD, 0xFB, 0x5E, 0x6B, 0x2B, 0x00, 0x00, 0x00, 0x00,
                                 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82};
    std::ofstream(root / "UI" / "Btn_StartOver.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof(png));
    const std::filesystem::path previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(root);

    modal->restartButton->GetComponent<Engine::Image>()->color = Engine::Color(1, 0, 0);
    Wake(modal);
    Engine::Resources::SetRoot(previous);

    const Engine::Ref<Engine::Image> image = modal->restartButton->GetComponent<Engine::Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_EQ(image->color, Engine::Color::White());
    EXPECT_FALSE(modal->restartButtonLabel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(modal->reviveAdLabel->GetGameObject()->ActiveSelf()) << "its own sprite is absent";
    ShowWithCounter();
    EXPECT_EQ(modal->restartButtonLabel->text, "PLAY AGAIN");
}

} // namespace
} // namespace UiTest
