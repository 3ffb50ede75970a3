#include "Support/WidgetFixture.h"

#include "Engine/Objects/SceneManager.h"
#include "Engine/UI/Button.h"
#include "UI/BackToMenuButton.h"

#include <gtest/gtest.h>

namespace UiTest {
namespace {

using Kelvaro::UI::BackToMenuButton;

using BackToMenuButtonTest = WidgetFixture;

TEST_F(BackToMenuButtonTest, ATapLogsAndLoadsTheMenuAtTheFramesEnd)
{
    bool built = false;
    Engine::SceneManager::RegisterScene("Menu", [&] { built = true; });
    Engine::Ref<BackToMenuButton> back = AddToCanvas<BackToMenuButton>("Back");
    ASSERT_TRUE(back->GetComponent<Engine::Button>()) << "the button comes with the component";

    back->GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(LogContains("[BackBtn] Returning to Menu scene…"));
    EXPECT_FALSE(built);
    Frames(1);
    EXPECT_TRUE(built);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Menu");
}

} // namespace
} // namespace UiTest
