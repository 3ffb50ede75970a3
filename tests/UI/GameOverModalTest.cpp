/*
 * Drives the game-over panel through showing, restarting and reviving, with and without ads. The
 * fixture wires the panel asleep, so each test can first prepare what waking or tapping depends
 * on, such as the ad manager or the resource root, and then wakes and shows it. Results are read
 * from the panel's group, buttons and labels, from the log, and from two counters that the
 * callbacks raise. Taps count only after the opening guard has run out, so tests about anything
 * else step past it first.
 */
#include "Support/WidgetFixture.h"

#include "Effects/Ads/AdManager.h"
#include "Engine/Storage/Resources.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Platform/Ads/AdNetwork.h"
#include "Support/AdsScript.h"
#include "Support/TempDirectory.h"
#include "UI/Hud/GameOverModal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace UiTest {
namespace {

using Kelvaro::UI::GameOverModal;

class GameOverModalTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first, because the helpers used below need the canvas it sets up.
        WidgetFixture::SetUp();
        modal = AddAsleep<GameOverModal>("GameOver");
        modal->group = modal->GetGameObject()->AddComponent<Engine::CanvasGroup>();
        modal->titleText = MakeText("Title");
        modal->scoreText = MakeText("Score");
        modal->highScoreText = MakeText("Best");
        // A start away from zero on x shows that waking moves the text down and leaves its
        // horizontal place alone.
        modal->highScoreText->GetRectTransform()->SetAnchoredPosition({40.0f, 0.0f});
        modal->restartButton = MakeButton("Restart");
        modal->restartButtonLabel = MakeText("RestartLabel");
        modal->reviveAdButton = MakeButton("ReviveAd");
        modal->reviveAdLabel = MakeText("ReviveAdLabel");
        modal->reviveCoinButton = MakeButton("ReviveCoin");
        modal->reviveCoinLabel = MakeText("ReviveCoinLabel");
    }

    // Shown, and past the half second in which a new panel ignores taps.
    void ShowWithCounter(bool canReviveAd = false)
    {
        ShowAtOnce(canReviveAd);
        Frames(PastTheTapGuard);
    }

    // Leaves the tap guard running. Both revive callbacks raise the same counter, so revives tells
    // that a revive happened but not by which button. The coin arguments, true and 1000, stay the
    // same for every test, which makes the hidden coin button a matter of the panel and not of the
    // input.
    void ShowAtOnce(bool canReviveAd)
    {
        modal->ShowFull(1234567, 1234567, canReviveAd, true, 1000, [this] { ++revives; }, [this] { ++revives; },
                        [this] { ++restarts; });
    }

    // Frames at 60 a second: 30 make the half second, and one more steps clearly beyond it.
    static constexpr int PastTheTapGuard = 31;

    // Counts entries at Info level, so the same text logged as a warning or an error would not be
    // found.
    static std::size_t CountOf(const EngineTest::LogRecorder& log, const std::string& fragment)
    {
        return log.Count(Engine::LogLevel::Info, fragment);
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
    // The offset is added to the wired position: y goes from 0 to -310 while x stays 40.
    EXPECT_EQ(modal->highScoreText->GetRectTransform()->AnchoredPosition(), Engine::Vector2(40.0f, -310.0f));
}

TEST_F(GameOverModalTest, ShowWritesScoresAndWithoutARevivePermissionOffersOnlyTheRestart)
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

TEST_F(GameOverModalTest, ForHalfASecondAfterItOpensTheButtonsIgnoreTaps)
{
    Wake(modal);
    ShowAtOnce(true);
    EXPECT_TRUE(modal->group->blocksRaycasts) << "a tap reaches nothing under it either";
    modal->restartButton->Press();
    // 27 frames are 0.45 s, still inside the guard. The 4 that follow bring the total to 31, just
    // past it, and the same press then restarts.
    Frames(27);
    modal->restartButton->Press();
    modal->reviveAdButton->Press();
    EXPECT_EQ(restarts, 0);
    EXPECT_TRUE(modal->reviveAdButton->GetGameObject()->ActiveSelf());

    Frames(4);
    modal->restartButton->Press();
    EXPECT_EQ(restarts, 1);

    // The two showings last 20 frames each. Were the guard not started again, the 40 frames
    // together would have outlasted it and the press would raise restarts to 2.
    ShowAtOnce(false);
    Frames(20);
    modal->HideImmediate();
    ShowAtOnce(false);
    Frames(20);
    modal->restartButton->Press();
    EXPECT_EQ(restarts, 1) << "a reopened panel waits its own half second";
}

TEST_F(GameOverModalTest, WithoutAnAdManagerATapRestartsAtOnce)
{
    Wake(modal);
    // No ad manager is started in this test, so the tap has no ad to wait for and the restart
    // comes within the press itself.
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
    // The script is configured before the manager starts, so that the manager comes up against the
    // scripted network.
    EngineTest::AdsScript::Configure();
    EngineTest::AdsScript::StartManager();
    Wake(modal);
    ShowWithCounter();
    modal->restartButton->Press();
    // The second press comes before the ad has settled on screen, so the single start in the log
    // shows that it was swallowed and did not queue another ad.
    modal->restartButton->Press();
    EngineTest::AdsScript::Settle();
    EXPECT_EQ(CountOf(RecordedLog(), "[Ads] Show start: new_interstitial"), 1u);
    EXPECT_EQ(restarts, 0) << "waits for the ad";
    EXPECT_FLOAT_EQ(modal->group->alpha, 1.0f);

    // An interstitial owes no reward, so closing it early still leads to the restart. The panel
    // stays visible until then, and its button is usable again for the next showing.
    EngineTest::AdsScript::CloseEarly();
    EXPECT_EQ(restarts, 1);
    EXPECT_FLOAT_EQ(modal->group->alpha, 0.0f);
    EXPECT_TRUE(modal->restartButton->interactable);
}

TEST_F(GameOverModalTest, TheReviveByVideoIsOfferedOnlyWhenAllowed)
{
    Wake(modal);
    ShowWithCounter(true);
    EXPECT_TRUE(modal->reviveAdButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(modal->reviveAdLabel->text, GameOverModal::ReviveAdText);
    EXPECT_FALSE(modal->reviveCoinButton->GetGameObject()->ActiveSelf()) << "the coin revive is never offered";

    // Shown again without being hidden, so the second call has to undo the first: the button goes
    // and its label is emptied.
    ShowWithCounter(false);
    EXPECT_FALSE(modal->reviveAdButton->GetGameObject()->ActiveSelf());
    EXPECT_EQ(modal->reviveAdLabel->text, "");
}

TEST_F(GameOverModalTest, AWatchedVideoRevivesAndASkippedOneGivesTheButtonBack)
{
    EngineTest::AdsScript::Configure();
    EngineTest::AdsScript::StartManager();
    Wake(modal);
    ShowWithCounter(true);

    modal->reviveAdButton->Press();
    EngineTest::AdsScript::Settle();
    EXPECT_FALSE(modal->reviveAdButton->interactable) << "while the video is on screen";
    // Leaving before the end earns nothing: no revive, the panel stays open, and the button can be
    // pressed again.
    EngineTest::AdsScript::CloseEarly();
    EXPECT_EQ(revives, 0);
    EXPECT_TRUE(modal->reviveAdButton->interactable);
    EXPECT_FLOAT_EQ(modal->group->alpha, 1.0f);

    // The skipped video is used up, so the script has to settle once more before a new one is
    // ready. The assertion stops the test here if none came, since the next press would then take
    // the path without a video.
    EngineTest::AdsScript::Settle();
    ASSERT_TRUE(Kelvaro::Effects::AdManager::Instance()->IsRewardedReady()) << "reloaded after the skip";
    modal->reviveAdButton->Press();
    EngineTest::AdsScript::Settle();
    EngineTest::AdsScript::WatchToTheEnd();
    EXPECT_EQ(revives, 1);
    EXPECT_EQ(restarts, 0);
    EXPECT_FLOAT_EQ(modal->group->alpha, 0.0f);
}

TEST_F(GameOverModalTest, AReviveTapWithNoVideoReadyTakesTheButtonAway)
{
    // With a fill rate of 0 the manager runs but never gets a video, which is a different case
    // from having no manager at all.
    EngineTest::AdsScript::Configure([](Platform::Ads::AdNetworkSettings& settings) { settings.fillRate = 0.0; });
    EngineTest::AdsScript::StartManager();
    Wake(modal);
    ShowWithCounter(true);
    modal->reviveAdButton->Press();
    EXPECT_EQ(revives, 0);
    EXPECT_FALSE(modal->reviveAdButton->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(LogContains("[GameOverModal] Rewarded video not ready — revive unavailable."));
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
    // The stream is a temporary, so it is closed at the end of this statement and the whole
    // picture is on disk before the panel wakes and looks for it.
    std::ofstream(root / "UI" / "Btn_StartOver.png", std::ios::binary).write(reinterpret_cast<const char*>(png), sizeof(png));
    const std::filesystem::path previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(root);

    // Red makes the later check for white meaningful: a sprite is tinted by the image colour, so
    // the panel has to reset it.
    modal->restartButton->GetComponent<Engine::Image>()->color = Engine::Color(1, 0, 0);
    Wake(modal);
    // The root is put back as soon as the panel has woken and before any assertion, so a failure
    // below cannot leave later tests with the temporary folder.
    Engine::Resources::SetRoot(previous);

    const Engine::Ref<Engine::Image> image = modal->restartButton->GetComponent<Engine::Image>();
    ASSERT_TRUE(image->sprite);
    EXPECT_TRUE(image->preserveAspect);
    EXPECT_EQ(image->color, Engine::Color::White());
    EXPECT_FALSE(modal->restartButtonLabel->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(modal->reviveAdLabel->GetGameObject()->ActiveSelf()) << "its own sprite is absent";
    ShowWithCounter();
    // The hidden label is still written on every show, so its text is right even though the sprite
    // stands in its place.
    EXPECT_EQ(modal->restartButtonLabel->text, "PLAY AGAIN");
}

} // namespace
} // namespace UiTest
