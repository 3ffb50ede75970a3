/*
 * Checks that clipboard text goes through the system hooks when both are set and otherwise stays
 * in an in-memory copy.
 */
#include "Engine/Loop/Application.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Application;

TEST(Application, ClipboardIsInMemoryUntilBothHooksAreSet)
{
    Application::SetClipboardHooks(nullptr, nullptr);
    Application::SetClipboardText("invite link");
    EXPECT_EQ(Application::ClipboardText(), "invite link");

    std::string system = "system text";
    Application::SetClipboardHooks(nullptr, [&](const std::string& text) { system = text; });
    EXPECT_EQ(Application::ClipboardText(), "invite link");

    Application::SetClipboardHooks([&] { return system; }, [&](const std::string& text) { system = text; });
    EXPECT_EQ(Application::ClipboardText(), "system text");
    Application::SetClipboardText("copied");
    EXPECT_EQ(system, "copied");

    // The hooks are static and capture the local string by reference, so they must go before it
    // does. Memory still holds the first text because "copied" went to the hook alone.
    Application::SetClipboardHooks(nullptr, nullptr);
    EXPECT_EQ(Application::ClipboardText(), "invite link");
}

} // namespace
