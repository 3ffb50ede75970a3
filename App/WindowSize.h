#pragma once

namespace Kelvaro::App {

// The size the player last gave the game's window, kept in the preference store so the next start
// opens it at that size again.
class WindowSize {
public:
    static constexpr const char* PrefWidth = "kr_window_width";
    static constexpr const char* PrefHeight = "kr_window_height";
    // Smaller or larger stored sizes are brought into this range.
    static constexpr int MinSide = 240;
    static constexpr int MaxSide = 8192;

    int width = 0;
    int height = 0;

    // The stored size, or the display's default when none is stored.
    static WindowSize Stored();
    // Stores the window's current size and saves the store.
    static void RememberCurrent();
};

} // namespace Kelvaro::App
