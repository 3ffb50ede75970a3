/*
 * Checks that the window size is remembered between starts and kept within limits, by writing it
 * to an in-memory preference store and reading it back.
 */
#include "App/WindowSize.h"

#include "Engine/Loop/Screen.h"
#include "Engine/Storage/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace {

using Engine::PlayerPrefs;
using Kelvaro::App::WindowSize;

class WindowSizeTest : public ::testing::Test {
protected:
    // A new store before and after each test keeps a remembered size from reaching the next one.
    void SetUp() override { PlayerPrefs::OpenInMemory(); }
    void TearDown() override { PlayerPrefs::OpenInMemory(); }
};

TEST_F(WindowSizeTest, TheSizeThePlayerLeftIsTheNextStartsSize)
{
    // Nothing is stored yet, so this reads the default size.
    const WindowSize first = WindowSize::Stored();
    EXPECT_EQ(first.width, 540);
    EXPECT_EQ(first.height, 960);

    Engine::Screen::SetSize(720, 1280);
    WindowSize::RememberCurrent();
    const WindowSize next = WindowSize::Stored();
    EXPECT_EQ(next.width, 720);
    EXPECT_EQ(next.height, 1280);
}

TEST_F(WindowSizeTest, AStoredSizeOutsideTheRangeIsBroughtIntoIt)
{
    // Each side is limited on its own: 0 is raised to the minimum and 100000 lowered to the
    // maximum.
    PlayerPrefs::SetInt(WindowSize::PrefWidth, 0);
    PlayerPrefs::SetInt(WindowSize::PrefHeight, 100000);
    const WindowSize size = WindowSize::Stored();
    EXPECT_EQ(size.width, WindowSize::MinSide);
    EXPECT_EQ(size.height, WindowSize::MaxSide);
}

} // namespace
