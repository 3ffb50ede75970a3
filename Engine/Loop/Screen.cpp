/*
 * Holds the display size, density and sleep time-out as process-wide atomics, so threads can read
 * and write each value without a lock.
 */
#include "Engine/Loop/Screen.h"

#include <atomic>

namespace Engine {

namespace {

std::atomic<int> width{1080};
std::atomic<int> height{1920};
std::atomic<float> dpi{0.0f};
std::atomic<int> sleepTimeout{Screen::SleepTimeoutSystemSetting};

} // namespace

int Screen::Width() { return width.load(); }
int Screen::Height() { return height.load(); }
float Screen::Dpi() { return dpi.load(); }

void Screen::SetSize(int newWidth, int newHeight)
{
    // Stored one after the other: each value is atomic, the pair is not.
    width.store(newWidth);
    height.store(newHeight);
}

void Screen::SetDpi(float newDpi) { dpi.store(newDpi); }

int Screen::SleepTimeout() { return sleepTimeout.load(); }
void Screen::SetSleepTimeout(int timeout) { sleepTimeout.store(timeout); }

} // namespace Engine
