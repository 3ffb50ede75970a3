/*
 * Seeds an embedded game server with five scores, opens the leaderboard through its menu button
 * and checks both the widgets and the pixels they draw. Signing in comes first because the seeding
 * SQL needs the player's id, and the menu loads after that so the fetch finds the rows. Geometry
 * and row count are checked before the picture is taken; the colour checks then compare sampled
 * pixels with the controller's row colours blended over the list background.
 */
#include "Support/LiveWidgetFixture.h"
#include "Support/OffscreenPicture.h"

#include "Backend/AuthManager.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Ads/BannerStrip.h"
#include "Scenes/Menu/MenuScene.h"
#include "UI/Menu/LeaderboardController.h"
#include "UI/Menu/MenuController.h"

#include <gtest/gtest.h>

#include <string>

namespace UiTest {
namespace {

using Engine::Color;
using Engine::Ref;
using Kelvaro::Backend::AuthManager;
using Kelvaro::UI::LeaderboardController;
using Kelvaro::UI::MenuController;

// The menu's leaderboard, opened from its button, filled by an embedded game server and drawn off-screen
// at half the reference size.
class MenuLeaderboardScreenshotTest : public EngineTest::LiveWidgetFixture {
protected:
    using Picture = TestSupport::OffscreenPicture;

    void SetUp() override
    {
        // The base fixture is set up first and torn down last, with the picture support prepared
        // and restored inside it. Marking the intro as seen keeps the first-run panel from dimming
        // the screen and spoiling the sampled colours.
        LiveWidgetFixture::SetUp();
        Picture::Prepare();
        Engine::PlayerPrefs::SetInt(MenuController::PrefSeenIntro, 1);
    }

    void TearDown() override
    {
        MenuController::ForgetIntroCheck();
        Picture::Restore();
        LiveWidgetFixture::TearDown();
    }

    // The picture's colour at the middle of the row's stretch between its name and its score.
    static Color RowColour(const Engine::Texture& picture, const Ref<Engine::Transform>& row)
    {
        // Corner 0 is the bottom left, 1 the top left and 2 the top right. A row from x = 40 to x
        // = 440 is sampled at 40 + 400 * 0.62 = 288, halfway up.
        const auto corners = Engine::RefCast<Engine::RectTransform>(row)->GetWorldCorners();
        const float x = corners[0].x + (corners[2].x - corners[0].x) * 0.62f;
        const float y = (corners[0].y + corners[1].y) * 0.5f;
        return Picture::PixelAt(picture, {x, y});
    }
    static bool Near(Color actual, Color expected) { return Picture::Near(actual, expected, 0.06f); }

};

TEST_F(MenuLeaderboardScreenshotTest, TheLeaderboardShowsTheServersRowsWithTheOwnRowMarked)
{
    const std::string me = StartSignedIn()->CurrentUser()->UserId;
    // The player's 640010 ranks below 1254300, 988120 and 801555 and above 512345, which is why
    // the own row is looked up as Row_4.
    server->ExecuteSql("INSERT INTO accounts (uid, created_at, display_name) VALUES ('a', 0, 'StarBlaster'), ('b', 0, 'ReelQueen'),"
                       " ('c', 0, 'Mika'), ('d', 0, 'Jin Park');"
                       "UPDATE accounts SET display_name = 'Blue' WHERE uid = '" + me + "';"
                       "INSERT INTO scores (board, uid, score, achieved_at) VALUES ('all_time', 'a', 1254300, 0), ('all_time', 'b', 988120, 0),"
                       " ('all_time', 'c', 801555, 0), ('all_time', '" + me + "', 640010, 0), ('all_time', 'd', 512345, 0);");

    Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::MenuScene::Name);
    const Ref<MenuController> menu = Engine::GameObject::FindObjectOfType<MenuController>();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->leaderboardController);
    Frames(30);
    menu->leaderboardButton->Press();
    const Ref<LeaderboardController> board = menu->leaderboardController;
    FramesUntil([&] { return !board->IsFetching(); });
    Frames(30);
    ASSERT_TRUE(menu->leaderboardModal->ActiveSelf());
    const auto canvas = Engine::Canvas::NearestCanvas(menu->leaderboardModal)->RootCanvas();
    const float bottom =
        Engine::RefCast<Engine::RectTransform>(menu->leaderboardModal->GetTransform()->Find("Panel"))->GetWorldCorners()[0].y;
    // World corners are in screen units, so the banner's height is multiplied by the root canvas
    // scale before the two are compared.
    EXPECT_GT(bottom, Platform::Ads::BannerStrip::Height * canvas->ScaleFactor()) << "the panel ends above the banner";
    const Ref<Engine::Transform> content = board->contentRoot->GetTransform();
    ASSERT_EQ(content->ChildCount(), 5);

    auto picture = Picture::Take("menu-leaderboard");
    if (!picture) {
        GTEST_SKIP() << "no off-screen window";
    }
    // The list's well shows below the last row; the rows' colours are drawn over it.
    const auto last = Engine::RefCast<Engine::RectTransform>(content->Find("Row_5"))->GetWorldCorners();
    const Color well = Picture::PixelAt(*picture, {(last[0].x + last[2].x) * 0.5f, last[0].y - 40.0f});
    // Rows are translucent: with an alpha of 0.25 the expected pixel is three quarters well and
    // one quarter row colour.
    const auto over = [&](Color row) { return Color::Lerp(well, Color(row.r, row.g, row.b, 1.0f), row.a); };
    EXPECT_TRUE(Near(RowColour(*picture, content->Find("Row_1")), over(LeaderboardController::RowDefault)));
    EXPECT_TRUE(Near(RowColour(*picture, content->Find("Row_4")), over(LeaderboardController::RowMe))) << "the player's own row";
    // Without this difference the Row_1 check could pass on a picture with no rows drawn.
    EXPECT_FALSE(Near(well, over(LeaderboardController::RowDefault))) << "rows stand out from the well";
    EXPECT_GT(Picture::ColourCount(*picture, 0, Picture::Height, 6), 60u) << "a whole drawn screen";
}

} // namespace
} // namespace UiTest
