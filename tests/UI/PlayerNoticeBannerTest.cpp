/*
 * Posts notices for the player and reads back what the banner shows, including the one raised when
 * the preferences store cannot be read. The notice queue is static, so the fixture empties it
 * before and after each test. Tests find the visible notice by its object's name, and closing one
 * lets the next in the queue appear.
 */
#include "Support/TempDirectory.h"
#include "Support/WidgetFixture.h"

#include "Engine/Loop/PlayerNotices.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/PlayerNoticeBanner.h"
#include "UI/StoreProblemNotice.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace UiTest {
namespace {

using Engine::PlayerNotices;
using Engine::PlayerPrefs;
using Kelvaro::UI::PlayerNoticeBanner;
using Kelvaro::UI::StoreProblemNotice;

class PlayerNoticeBannerTest : public WidgetFixture {
protected:
    void SetUp() override
    {
        WidgetFixture::SetUp();
        PlayerNotices::ClearForTests();
        PlayerNoticeBanner::AutoBootstrap();
    }
    void TearDown() override
    {
        PlayerNotices::ClearForTests();
        WidgetFixture::TearDown();
    }
    // Gives an empty string when no notice object exists, so a test can check for silence with a
    // plain comparison.
    static std::string Shown()
    {
        const Engine::Ref<Engine::GameObject> notice = Engine::GameObject::Find(PlayerNoticeBanner::NoticeObjectName);
        return notice ? notice->GetComponentInChildren<Engine::Text>()->text : std::string();
    }
    void TapShown()
    {
        Engine::GameObject::Find(PlayerNoticeBanner::NoticeObjectName)->GetComponentInChildren<Engine::Button>()->Press();
        // Gives the tapped notice time to go and the next one time to appear.
        Frames(2);
    }
};

TEST_F(PlayerNoticeBannerTest, NoticesAreShownOneAtATimeInOrderUntilTapped)
{
    PlayerNotices::Post("First.");
    PlayerNotices::Post("Second.");
    Frames(1);
    EXPECT_EQ(Shown(), "First. Tap to close.");
    Frames(3);
    EXPECT_EQ(Shown(), "First. Tap to close.") << "the next waits for the tap";
    TapShown();
    EXPECT_EQ(Shown(), "Second. Tap to close.");
    TapShown();
    EXPECT_EQ(Shown(), "");
}

TEST_F(PlayerNoticeBannerTest, AStoreThatCannotBeReadIsToldToThePlayer)
{
    const EngineTest::TempDirectory folder;
    const std::filesystem::path store = folder.Path() / PlayerPrefs::FileName;
    // The link points to its own name, so following it never reaches a file and the system reports
    // too many levels of links. It makes the store unreadable without changing permissions.
    std::filesystem::create_symlink(store.filename(), store);
    PlayerPrefs::Open(folder.Path());

    StoreProblemNotice::ShowIfNeeded();
    Frames(1);
    EXPECT_EQ(Shown(), StoreProblemNotice::Message(PlayerPrefs::ReadProblem()) + " Tap to close.");
    EXPECT_NE(Shown().find("Too many levels of symbolic links"), std::string::npos);
    // Leaves the broken store before the temporary folder goes out of scope, so later tests do not
    // keep using it.
    PlayerPrefs::OpenInMemory();
}

TEST_F(PlayerNoticeBannerTest, AStoreThatReadsShowsNothing)
{
    StoreProblemNotice::ShowIfNeeded();
    Frames(2);
    EXPECT_EQ(Shown(), "");
}

} // namespace
} // namespace UiTest
