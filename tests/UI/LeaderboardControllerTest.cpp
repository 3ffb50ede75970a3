/*
 * Seeds scores into a live test server with SQL, opens the leaderboard modal and checks the rows,
 * banner, tabs and messages it shows. The fixture signs a player in, keeps the id for later
 * seeding and wires a controller with the menu's own row builder. Seeds must be in place before
 * the fetch that should see them, and a test waits for that fetch before it looks at rows. Backend
 * calls run on a worker, so tests that look at the modal during a fetch hold that worker first and
 * release it afterwards.
 */
#include "Support/BackendWorkerHold.h"
#include "Support/LiveWidgetFixture.h"

#include "Backend/AuthManager.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/UI/LayoutElement.h"
#include "Engine/UI/Outline.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/VerticalLayoutGroup.h"
#include "Platform/Backend/BackendApp.h"
#include "Scenes/Menu/MenuLeaderboardLayout.h"
#include "UI/Menu/LeaderboardController.h"

#include <gtest/gtest.h>

#include <string>

namespace UiTest {
namespace {

using Engine::Color;
using Engine::Ref;
using Kelvaro::Backend::AuthManager;
using Kelvaro::UI::LeaderboardController;

// A leaderboard modal wired the way the menu scene wires it, against a game server whose board the
// test seeds: the signed-in player and the others.
class LeaderboardControllerTest : public EngineTest::LiveWidgetFixture {
protected:
    void SetUp() override
    {
        LiveWidgetFixture::SetUp();
        // Needed before a test seeds anything of the player's own, as the id goes into the SQL of
        // SeedMe and of the referrals.
        me = StartSignedIn()->CurrentUser()->UserId;
        board = EngineTestFixture::AddWoken<LeaderboardController>("Leaderboard", [this](LeaderboardController& c) { Wire(c); });
        Frames(1);
    }

    // Puts the button on the same object as its image and hands the image back through the
    // reference, since the active tab is told by the image's tint.
    Ref<Engine::Button> Tab(const std::string& name, Ref<Engine::Image>& image)
    {
        image = Add<Engine::Image>(name);
        return image->GetGameObject()->AddComponent<Engine::Button>();
    }

    void Wire(LeaderboardController& c)
    {
        c.tabAllTimeBtn = Tab("TabAllTime", c.tabAllTimeImg);
        c.tabLifetimeBtn = Tab("TabLifetime", c.tabLifetimeImg);
        c.tabLevelsBtn = Tab("TabLevels", c.tabLevelsImg);
        c.friendsToggle = Add<Engine::Image>("Friends")->GetGameObject()->AddComponent<Engine::Button>();
        c.friendsToggleLabel = Add<Engine::Text>("FriendsLabel");
        c.listCaption = Add<Engine::Text>("Caption");
        // The rows end up as children of this object, which is where Row and RowCount look for
        // them.
        c.contentRoot = Make("Content")->GetComponent<Engine::RectTransform>();
        c.contentRoot->GetGameObject()->AddComponent<Engine::VerticalLayoutGroup>();
        c.loadingSpinner = Make("Spinner");
        c.emptyStateText = Add<Engine::Text>("Empty");
        c.myBannerRoot = Make("Banner");
        c.myBannerRank = Add<Engine::Text>("BannerRank");
        c.myBannerName = Add<Engine::Text>("BannerName");
        c.myBannerScore = Add<Engine::Text>("BannerScore");
        // Part finds texts by the names Rank, Name and Score, so it depends on what this builder
        // calls them.
        c.buildRow = Kelvaro::Scenes::MenuLeaderboardLayout::BuildRow;
    }

    // Other players on a board, each with a name and a score.
    void SeedPlayer(const std::string& uid, const std::string& name, const std::string& boardType, long long score)
    {
        // The account insert ignores an existing uid, so the same player can be seeded on a second
        // board; the score is a plain insert.
        server->ExecuteSql("INSERT OR IGNORE INTO accounts (uid, created_at, display_name) VALUES ('" + uid + "', 0, '" + name + "');"
                           "INSERT INTO scores (board, uid, score, achieved_at) VALUES ('" + boardType + "', '" + uid + "', "
                           + std::to_string(score) + ", 0);");
    }
    void SeedMe(const std::string& name, const std::string& boardType, long long score)
    {
        // Signing in has already created this account, so its name is updated and only the score
        // is inserted.
        server->ExecuteSql("UPDATE accounts SET display_name = '" + name + "' WHERE uid = '" + me + "';"
                           "INSERT INTO scores (board, uid, score, achieved_at) VALUES ('" + boardType + "', '" + me + "', "
                           + std::to_string(score) + ", 1);");
    }

    // Seeds go in before this call, as the fetch starts with the opening.
    void OpenAndWait()
    {
        board->OnModalOpened();
        WaitForFetch();
    }
    void WaitForFetch()
    {
        FramesUntil([this] { return !board->IsFetching(); });
        Frames(15);  // the rows' scale-in
    }
    // Runs frames until every backend call made so far is answered and taken in: the worker runs its
    // calls in order, so one queued now ends after them.
    void FramesUntilCallsAnswered()
    {
        FramesUntilDone(Platform::Backend::BackendApp::Default()->Run([](Platform::Backend::BackendApp&) {}));
    }
    // Counts successful fetches only, by their log line, so a failed or dropped one does not show
    // here.
    std::size_t Fetches() const { return RecordedLog().Count(Engine::LogLevel::Info, "[LB] Fetch OK"); }
    // Gives null when there is no row of that rank, which the tests use to show where the list
    // ends.
    Ref<Engine::Transform> Row(int rank) const { return board->contentRoot->GetTransform()->Find("Row_" + std::to_string(rank)); }
    static Ref<Engine::Text> Part(const Ref<Engine::Transform>& row, const std::string& name)
    {
        return row->Find(name)->GetGameObject()->GetComponent<Engine::Text>();
    }
    int RowCount() const
    {
        // A destroyed row can still be a child until its destruction is carried out, so rows
        // pending destruction are left out; otherwise the old board would be counted with the new
        // one.
        const Ref<Engine::Transform> content = board->contentRoot->GetTransform();
        int live = 0;
        for (int i = 0; i < content->ChildCount(); ++i) {
            live += content->GetChild(i)->GetGameObject()->IsPendingDestroy() ? 0 : 1;
        }
        return live;
    }

    std::string me;
    Ref<LeaderboardController> board;
};

TEST_F(LeaderboardControllerTest, TheFirstOpeningShowsTheAllTimeBoardWithRanksColouredAndTheOwnRowMarked)
{
    // These hold before the modal is ever opened: the all-time tab and the view of all players are
    // the starting choice.
    EXPECT_EQ(board->tabAllTimeImg->color, LeaderboardController::TabActive);
    EXPECT_EQ(board->tabLifetimeImg->color, LeaderboardController::TabInactive);
    EXPECT_EQ(board->tabLevelsImg->color, LeaderboardController::TabInactive);
    EXPECT_EQ(board->friendsToggleLabel->text, "FRIENDS");
    SeedPlayer("ann", "Ann", "all_time", 9000);
    SeedPlayer("bo", "Bo", "all_time", 8000);
    SeedPlayer("cy", "Cy", "all_time", 7000);
    SeedMe("Blue", "all_time", 6500);
    // Seeded last but with the highest score, so Dee in first place shows that the order comes
    // from the scores.
    SeedPlayer("dee", "Dee", "all_time", 1234567);
    // On another board, so it must not become a sixth row.
    SeedPlayer("lev", "Lev", "levels_cleared", 3);

    OpenAndWait();

    ASSERT_EQ(RowCount(), 5);
    EXPECT_EQ(Part(Row(1), "Name")->text, "Dee");
    EXPECT_EQ(Part(Row(1), "Score")->text, "1,234,567");
    const Color rankColours[] = {LeaderboardController::RankGold, LeaderboardController::RankSilver, LeaderboardController::RankBronze,
                                 Color::White(), LeaderboardController::MeText};
    for (int rank = 1; rank <= 5; ++rank) {
        const Ref<Engine::Transform> row = Row(rank);
        ASSERT_TRUE(row) << rank;
        EXPECT_EQ(row->GetSiblingIndex(), rank - 1) << "in the server's order";
        EXPECT_EQ(Part(row, "Rank")->text, "#" + std::to_string(rank));
        // The player's own row at rank 5 keeps a white rank number; the name and the score are
        // what take MeText.
        EXPECT_EQ(Part(row, "Rank")->color, rank <= 4 ? rankColours[rank - 1] : Color::White());
        EXPECT_FLOAT_EQ(row->GetGameObject()->GetComponent<Engine::LayoutElement>()->preferredHeight, 72.0f);
        EXPECT_FLOAT_EQ(row->LocalScale().x, 1.0f) << "scaled in";
        EXPECT_TRUE(Part(row, "Score")->GetGameObject()->GetComponent<Engine::Outline>());
        EXPECT_FALSE(Part(row, "Name")->raycastTarget);
    }
    const Ref<Engine::Transform> mine = Row(5);
    EXPECT_EQ(mine->GetGameObject()->GetComponent<Engine::Image>()->color, LeaderboardController::RowMe);
    EXPECT_EQ(Row(4)->GetGameObject()->GetComponent<Engine::Image>()->color, LeaderboardController::RowDefault);
    EXPECT_EQ(Part(mine, "Name")->text, "Blue  (you)");
    EXPECT_EQ(Part(mine, "Name")->color, LeaderboardController::MeText);
    EXPECT_EQ(Part(mine, "Score")->color, LeaderboardController::MeText);
    EXPECT_FALSE(board->myBannerRoot->ActiveSelf()) << "the player is among the rows";
    EXPECT_FALSE(board->loadingSpinner->ActiveSelf());
    EXPECT_FALSE(board->emptyStateText->GetGameObject()->ActiveSelf());
    EXPECT_TRUE(LogContains("[LB] Fetch OK · type=all_time · friends=False"));
}

TEST_F(LeaderboardControllerTest, APlayerBelowTheTopRowsSeesTheirPlaceInTheBanner)
{
    // The recursion starts at 1 and adds one while i is below 1233, which gives 1233 players.
    // Their scores all lie above 100,000, so the player's 56,789 comes right after them at rank
    // 1,234, far below the rows shown.
    server->ExecuteSql("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1233)"
                       " INSERT INTO accounts (uid, created_at, display_name) SELECT 'seed-' || i, 0, 'Player ' || i FROM n;"
                       "INSERT INTO scores (board, uid, score, achieved_at) SELECT 'all_time', uid, 100000 + rowid, 0 FROM accounts"
                       " WHERE uid LIKE 'seed-%';");
    SeedMe("Blue", "all_time", 56789);

    OpenAndWait();

    EXPECT_EQ(RowCount(), LeaderboardController::RowLimit);
    // Row 50 exists and row 51 does not, so the list is cut at exactly 50.
    EXPECT_TRUE(Row(50));
    EXPECT_FALSE(Row(51));
    ASSERT_TRUE(board->myBannerRoot->ActiveSelf());
    EXPECT_EQ(board->myBannerRank->text, "#1,234");
    EXPECT_EQ(board->myBannerName->text, "Blue  (you)");
    EXPECT_EQ(board->myBannerScore->text, "56,789");
    EXPECT_EQ(LeaderboardController::RowRankText(1234), "#1234") << "rows are ranked without grouping";
}

TEST_F(LeaderboardControllerTest, OtherPlayersNamesAreShownAsTheyAreNotAsMarkup)
{
    // With rich text on, these tags would colour the name and vanish from view; with it off they
    // stay visible as typed.
    SeedPlayer("eve", "<color=red><b>Eve</b></color>", "all_time", 10);
    OpenAndWait();
    const Ref<Engine::Text> name = Part(Row(1), "Name");
    EXPECT_EQ(name->text, "<color=red><b>Eve</b></color>");
    EXPECT_FALSE(name->supportRichText);
}

TEST_F(LeaderboardControllerTest, FriendsAreThePlayersLinkedByAReferralAndAnEmptyViewSaysSo)
{
    // None of the three has a referral link to the player yet, so all show in the full view and
    // none among friends.
    SeedPlayer("ann", "Ann", "all_time", 9000);
    SeedPlayer("bo", "Bo", "all_time", 8000);
    SeedPlayer("cy", "Cy", "all_time", 7000);
    OpenAndWait();
    ASSERT_EQ(RowCount(), 3);
    EXPECT_FALSE(board->myBannerRoot->ActiveSelf()) << "no place of the player's own";

    // The label and caption are checked before the wait, as they must not depend on the reply.
    board->friendsToggle->Press();
    EXPECT_EQ(board->friendsToggleLabel->text, "FRIENDS  ✓");
    EXPECT_EQ(board->listCaption->text, "TOP 50 FRIENDS");
    WaitForFetch();
    EXPECT_EQ(RowCount(), 0);
    EXPECT_TRUE(board->emptyStateText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(board->emptyStateText->text, "No friends on this leaderboard yet. Invite some!");
    EXPECT_TRUE(LogContains("[LB] Fetch OK · type=all_time · friends=True"));

    // Bo invited the player, and the player invited Cy.
    server->ExecuteSql("INSERT INTO referrals (invitee, referrer, created_at) VALUES ('" + me + "', 'bo', 0), ('cy', '" + me + "', 0);");
    // Pressing the tab that is already active does not fetch, so the test goes to another tab and
    // back to load the all-time board again. A referral counts in both directions: Bo is in as the
    // referrer and Cy as the invitee, while Ann, linked to nobody, stays out.
    board->tabLifetimeBtn->Press();
    WaitForFetch();
    board->tabAllTimeBtn->Press();
    WaitForFetch();
    ASSERT_EQ(RowCount(), 2);
    EXPECT_EQ(Part(Row(1), "Name")->text, "Bo");
    EXPECT_EQ(Part(Row(2), "Name")->text, "Cy");
    EXPECT_FALSE(board->emptyStateText->GetGameObject()->ActiveSelf());

    board->friendsToggle->Press();
    EXPECT_EQ(board->friendsToggleLabel->text, "FRIENDS");
    EXPECT_EQ(board->listCaption->text, "TOP 50 PLAYERS");
    WaitForFetch();
    // Nobody has a score on this board, and with the friends view off the empty text is the
    // general one, not the invitation.
    board->tabLevelsBtn->Press();
    WaitForFetch();
    EXPECT_EQ(board->tabLevelsImg->color, LeaderboardController::TabActive);
    EXPECT_EQ(board->tabAllTimeImg->color, LeaderboardController::TabInactive);
    EXPECT_EQ(board->emptyStateText->text, "No scores yet. Be the first!");
}

TEST_F(LeaderboardControllerTest, ARequestWhileAFetchRunsIsDroppedButItsLabelAndTintChangeAtOnce)
{
    SeedPlayer("ann", "Ann", "all_time", 9000);
    // The held worker keeps the fetch in flight through the presses: a reply that came back before
    // the fetch awaited it would end the fetch inside OnModalOpened.
    EngineTest::BackendWorkerHold fetching;
    board->OnModalOpened();
    ASSERT_TRUE(board->IsFetching());
    EXPECT_TRUE(board->loadingSpinner->ActiveSelf());
    // Three requests arrive during the fetch: another view, another board and another opening.
    // Label and tint must follow the presses although none of the three starts a fetch.
    board->friendsToggle->Press();
    board->tabLifetimeBtn->Press();
    board->OnModalOpened();
    EXPECT_EQ(board->friendsToggleLabel->text, "FRIENDS  ✓");
    EXPECT_EQ(board->tabLifetimeImg->color, LeaderboardController::TabActive);
    fetching.Release();
    WaitForFetch();
    // A request that had been queued instead of dropped would run in these frames and raise the
    // count of fetches to 2. Waiting for the calls already made covers one that was sent but not
    // yet answered.
    Frames(60);
    FramesUntilCallsAnswered();
    EXPECT_EQ(Fetches(), 1u);
    EXPECT_EQ(RowCount(), 1) << "the board asked for before: all-time, everyone";
    EXPECT_FALSE(board->loadingSpinner->ActiveSelf());

    // Held, so a fetch the press started could not have ended before the look.
    const EngineTest::BackendWorkerHold wouldFetch;
    // The dropped press above has already made this the active tab.
    board->tabLifetimeBtn->Press();
    EXPECT_FALSE(board->IsFetching()) << "the active tab again does nothing";
}

TEST_F(LeaderboardControllerTest, AFailedFetchAsksForARetryAndAFetchOutlivingItsSceneLeavesNothingBehind)
{
    EngineTest::BackendWorkerHold fetching;
    board->OnModalOpened();
    ASSERT_TRUE(board->IsFetching()) << "the parts go while the fetch is in flight";
    // The reply will find the list, banner and spinner gone and has to pass over them without
    // logging an error. The text for empty states is kept, since the second half of the test reads
    // it.
    Engine::Object::DestroyImmediate(board->contentRoot->GetGameObject());
    Engine::Object::DestroyImmediate(board->myBannerRoot);
    Engine::Object::DestroyImmediate(board->loadingSpinner);
    fetching.Release();
    FramesUntil([this] { return !board->IsFetching(); });
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Error), 0u);

    // Taking the server away makes the next fetch fail. The parts destroyed above are still
    // missing, so the failure must cope without them too.
    server.reset();
    board->OnModalOpened();
    // The longer limit leaves room for a connection attempt that takes its time to fail.
    FramesUntil([this] { return !board->IsFetching(); }, std::chrono::seconds(30));
    EXPECT_TRUE(board->emptyStateText->GetGameObject()->ActiveSelf());
    EXPECT_EQ(board->emptyStateText->text, "Couldn't load leaderboard. Tap a tab to retry.");
}

} // namespace
} // namespace UiTest
