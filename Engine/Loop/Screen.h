#pragma once

namespace Engine {

// The screen the game draws on, as the window layer reports it; portrait 1080 x 1920 until then.
class Screen {
public:
    // Values of the sleep time-out besides a number of seconds.
    static constexpr int SleepTimeoutNever = -1;
    static constexpr int SleepTimeoutSystemSetting = -2;

    static int Width();
    static int Height();
    // Dots per inch; 0 when the platform does not know.
    static float Dpi();

    static void SetSize(int width, int height);
    static void SetDpi(float dpi);

    static int SleepTimeout();
    static void SetSleepTimeout(int timeout);
};

} // namespace Engine
