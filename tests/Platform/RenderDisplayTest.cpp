/*
 * Feeds made-up SDL events into a window on the dummy driver and checks their effect in the
 * engine: taps on a UI component and the quit request, besides the screen size the window sets.
 * Events wait in SDL's queue until Display::PumpEvents hands them on, so a test pushes first,
 * pumps, and then reads the result.
 */
#include "Support/UiTestFixture.h"

#include "Engine/Events/IPointerClickHandler.h"
#include "Engine/Render/Display.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Screen.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

using namespace Engine;

namespace {

class Taps : public Component, public IPointerClickHandler {
public:
    void OnPointerClick(PointerEventData& eventData) override
    {
        ++count;
        lastPointer = eventData.pointerId;
    }
    int count = 0;
    int lastPointer = 0;
};

// A real SDL window on the dummy video driver, fed with synthetic window events.
class RenderDisplayTest : public EngineTest::UiTestFixture {
protected:
    void SetUp() override
    {
        // Set before the fixture and Display::Open, because SDL reads the driver name when its
        // video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        UiTestFixture::SetUp();
        if (!Display::Open(DisplayMode::Window, 200, 400)) {
            GTEST_SKIP() << "no SDL window on the dummy driver";
        }
        auto canvas = MakeCanvas();
        // Far larger than the 200 x 400 window, so a tap at its middle lands on the pad.
        taps = MakeImage("Pad", canvas->GetTransform(), {2000, 2000})->GetGameObject()->AddComponent<Taps>();
    }

    void TearDown() override
    {
        Display::Close();
        UiTestFixture::TearDown();
    }

    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1); }

    static SDL_Event Mouse(Uint32 type, int x, int y)
    {
        SDL_Event event{};
        event.type = type;
        event.button.which = 0;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        return event;
    }

    // SDL gives finger positions as a share of the window from 0 to 1, so 0.5, 0.5 is the middle,
    // the same spot as the mouse's 100, 200.
    static SDL_Event Finger(Uint32 type, float x, float y)
    {
        SDL_Event event{};
        event.type = type;
        event.tfinger.fingerId = 7;
        event.tfinger.x = x;
        event.tfinger.y = y;
        return event;
    }

    Ref<Taps> taps;
};

TEST_F(RenderDisplayTest, WindowSizeReachesTheScreen)
{
    EXPECT_EQ(Screen::Width(), 200);
    EXPECT_EQ(Screen::Height(), 400);
}

TEST_F(RenderDisplayTest, MouseAndFingerEventsBothTap)
{
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    // Let go one pixel away from the press: so small a move still counts as a tap.
    Push(Mouse(SDL_MOUSEBUTTONUP, 101, 201));
    Display::PumpEvents();
    EXPECT_EQ(taps->count, 1);
    EXPECT_EQ(taps->lastPointer, PointerEventData::MousePointerId);

    Push(Finger(SDL_FINGERDOWN, 0.5f, 0.5f));
    Push(Finger(SDL_FINGERUP, 0.5f, 0.5f));
    Display::PumpEvents();
    EXPECT_EQ(taps->count, 2);
    EXPECT_NE(taps->lastPointer, PointerEventData::MousePointerId);
}

TEST_F(RenderDisplayTest, MouseEventsMadeFromTouchAreNotCountedTwice)
{
    SDL_Event down = Mouse(SDL_MOUSEBUTTONDOWN, 100, 200);
    SDL_Event up = Mouse(SDL_MOUSEBUTTONUP, 100, 200);
    // SDL marks mouse events it makes from touches with this id; counting them as well would tap
    // twice for one finger.
    down.button.which = up.button.which = SDL_TOUCH_MOUSEID;
    Push(down);
    Push(up);
    Display::PumpEvents();
    EXPECT_EQ(taps->count, 0);
}

TEST_F(RenderDisplayTest, ClosingTheWindowRequestsQuit)
{
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    Display::PumpEvents();
    EXPECT_TRUE(Runtime::IsQuitRequested());
}

} // namespace
