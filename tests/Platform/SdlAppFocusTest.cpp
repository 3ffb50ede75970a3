/*
 * Feeds hand-made SDL events to SdlAppFocus and reads from a traced game object which pauses and
 * resumes reached the engine. The trace is shared by all tests, so SetUp clears it before adding
 * the object that writes to it.
 */
#include "Support/EngineTestFixture.h"
#include "Support/LifecycleTrace.h"

#include "Engine/Objects/GameObject.h"
#include "Platform/Sdl/SdlAppFocus.h"

#include <SDL.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using EngineTest::LifecycleTrace;
using Platform::Sdl::SdlAppFocus;
using Steps = std::vector<std::string>;

class SdlAppFocusTest : public EngineTest::EngineTestFixture {
protected:
    void SetUp() override
    {
        EngineTestFixture::SetUp();
        LifecycleTrace::Trace().clear();
        Engine::GameObject::Create("Game")->AddComponent<LifecycleTrace>();
    }

    void Window(SDL_WindowEventID id)
    {
        SDL_Event event{};
        event.type = SDL_WINDOWEVENT;
        // The rest of the event stays zeroed; SDL keeps the window event's id in a Uint8, hence
        // the cast.
        event.window.event = static_cast<Uint8>(id);
        focus.Handle(event);
    }

    void App(SDL_EventType type)
    {
        SDL_Event event{};
        event.type = type;
        focus.Handle(event);
    }

    Steps PauseSteps() const
    {
        Steps steps;
        // Other lifecycle steps are dropped, so the tests compare pauses and resumes alone, in
        // order.
        for (const std::string& step : LifecycleTrace::StepsOf("Game")) {
            if (step == "Pause" || step == "Resume") {
                steps.push_back(step);
            }
        }
        return steps;
    }

    SdlAppFocus focus;
};

TEST_F(SdlAppFocusTest, MinimiseAndFocusLossPauseOnceAndTheReturnResumes)
{
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    // The second reason to pause adds no second "Pause", and both reasons must be gone before
    // "Resume" comes.
    Window(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_EQ(PauseSteps(), (Steps{"Pause"}));
    Window(SDL_WINDOWEVENT_RESTORED);
    EXPECT_EQ(PauseSteps(), (Steps{"Pause"})) << "still out of focus";
    Window(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_EQ(PauseSteps(), (Steps{"Pause", "Resume"}));
}

TEST_F(SdlAppFocusTest, EnteringTheBackgroundPausesAndTheForegroundResumes)
{
    App(SDL_APP_WILLENTERBACKGROUND);
    EXPECT_TRUE(focus.Paused());
    App(SDL_APP_DIDENTERFOREGROUND);
    // A moved window and mouse motion say nothing about focus, so they must add no step.
    Window(SDL_WINDOWEVENT_MOVED);
    App(SDL_MOUSEMOTION);
    EXPECT_EQ(PauseSteps(), (Steps{"Pause", "Resume"}));
}

} // namespace
