#include "Support/TempDirectory.h"
#include "Support/WidgetFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"
#include "UI/StoreProblemNotice.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace UiTest {
namespace {

using Engine::PlayerPrefs;
using Kelvaro::UI::StoreProblemNotice;

using StoreProblemNoticeTest = WidgetFixture;

TEST_F(StoreProblemNoticeTest, StoreThatCannotBeReadIsToldToThePlayerUntilTapped)
{
    const EngineTest::TempDirectory folder;
    const std::filesystem::path store = folder.Path() / PlayerPrefs::FileName;
    std::filesystem::create_symlink(store.filename(), store);
    PlayerPrefs::Open(folder.Path());

    StoreProblemNotice::ShowIfNeeded();
    const Engine::Ref<Engine::GameObject> notice = Engine::GameObject::Find(StoreProblemNotice::ObjectName);
    ASSERT_TRUE(notice);
    const auto texts = notice->GetComponentsInChildren<Engine::Text>();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, StoreProblemNotice::Message(PlayerPrefs::ReadProblem()));
    EXPECT_NE(texts[0]->text.find("Too many levels of symbolic links"), std::string::npos);

    notice->GetComponentInChildren<Engine::Button>()->Press();
    Frames(1);
    EXPECT_FALSE(notice);
    PlayerPrefs::OpenInMemory();
}

TEST_F(StoreProblemNoticeTest, StoreThatReadsShowsNothing)
{
    StoreProblemNotice::ShowIfNeeded();
    EXPECT_FALSE(Engine::GameObject::Find(StoreProblemNotice::ObjectName));
}

} // namespace
} // namespace UiTest
