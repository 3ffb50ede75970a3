/*
 * Reads the window's size from the player preferences and writes it back, bringing it into range
 * only on reading.
 */
#include "App/WindowSize.h"

#include "Engine/Loop/Screen.h"
#include "Engine/Render/Display.h"
#include "Engine/Storage/PlayerPrefs.h"

#include <algorithm>

namespace Kelvaro::App {

namespace {

int StoredSide(const char* key, int fallback)
{
    // The clamp covers the fallback too. A stored side of 100 comes back as 240, and 10000 as
    // 8192.
    return std::clamp(Engine::PlayerPrefs::GetInt(key, fallback), WindowSize::MinSide, WindowSize::MaxSide);
}

} // namespace

WindowSize WindowSize::Stored()
{
    return {StoredSide(PrefWidth, Engine::Display::DefaultWidth), StoredSide(PrefHeight, Engine::Display::DefaultHeight)};
}

void WindowSize::RememberCurrent()
{
    Engine::PlayerPrefs::SetInt(PrefWidth, Engine::Screen::Width());
    Engine::PlayerPrefs::SetInt(PrefHeight, Engine::Screen::Height());
    Engine::PlayerPrefs::Save();
}

} // namespace Kelvaro::App
