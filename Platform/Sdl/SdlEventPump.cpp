/*
 * Drains SDL's queue and passes each event on to the engine. Pump gives every event first to the
 * focus tracker, then to Handle, which sorts it by type. Pointer positions are converted to screen
 * points with y up before delivery. Keys and text depend on whether an input field is selected and
 * focused at that moment: if so they edit it, otherwise keys act as shortcuts and text is dropped.
 */
#include "Platform/Sdl/SdlEventPump.h"

#include "Engine/Events/EventSystem.h"
#include "Engine/Events/Keyboard.h"
#include "Engine/Loop/Application.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Screen.h"
#include "Engine/UI/DebugGui.h"
#include "Engine/UI/InputField.h"

#include <SDL.h>

#include <algorithm>

namespace Platform::Sdl {

namespace {

using namespace Engine;

// Window coordinates (y down) to screen points (pixels of the drawing surface, y up).
Vector2 ToScreenPoint(const SdlRenderer& window, float windowX, float windowY)
{
    // The screen size stands in if SDL can't give the window's size, which makes the scale 1.
    int windowWidth = Screen::Width();
    int windowHeight = Screen::Height();
    SDL_GetWindowSize(window.Window(), &windowWidth, &windowHeight);
    // Window units and surface pixels can differ. With a 540 x 960 window on a 1080 x 1920
    // surface, a click at (100, 200) scales by 2 and becomes (200, 1520). The lower limit of 1
    // prevents a division by zero.
    const float scaleX = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, windowWidth));
    const float scaleY = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(1, windowHeight));
    return {windowX * scaleX, static_cast<float>(Screen::Height()) - windowY * scaleY};
}

// SDL gives finger positions as fractions of the window with y down, so no window size is needed:
// (0.25, 0.25) on a 1080 x 1920 screen is (270, 1440).
Vector2 FingerPoint(float normalisedX, float normalisedY)
{
    return {normalisedX * static_cast<float>(Screen::Width()), (1.0f - normalisedY) * static_cast<float>(Screen::Height())};
}

// SDL's finger ids have 64 bits. Keeping the low 30 and adding 1 gives a positive int from 1 to
// 1073741824, and the same finger gets the same id for down, move and up.
int FingerPointerId(SDL_FingerID finger)
{
    return static_cast<int>(finger & 0x3FFFFFFF) + 1;
}

// Gives none when nothing is selected, when the selected object has no input field, or when its
// field isn't focused.
Ref<InputField> FocusedField()
{
    Ref<GameObject> selected = EventSystem::CurrentSelected();
    Ref<InputField> field = selected ? selected->GetComponent<InputField>() : Ref<InputField>();
    return field && field->IsFocused() ? field : Ref<InputField>();
}

void HandleKey(const SDL_KeyboardEvent& key)
{
    Ref<InputField> field = FocusedField();
    if (!field) {
        // Keys typed into a field are text; the others are shortcuts.
        if (key.keysym.sym > 0 && key.keysym.sym < 128) {
            // SDL key codes below 128 are ASCII and ignore Shift, so the A key gives 'a' either
            // way. Arrows and function keys have larger codes and are dropped.
            Keyboard::Press(static_cast<char>(key.keysym.sym));
        }
        return;
    }
    const bool control = (key.keysym.mod & KMOD_CTRL) != 0;
    switch (key.keysym.sym) {
    case SDLK_BACKSPACE: field->ProcessKey(InputField::EditKey::Backspace); break;
    case SDLK_DELETE: field->ProcessKey(InputField::EditKey::Delete); break;
    case SDLK_LEFT: field->ProcessKey(InputField::EditKey::Left); break;
    case SDLK_RIGHT: field->ProcessKey(InputField::EditKey::Right); break;
    case SDLK_HOME: field->ProcessKey(InputField::EditKey::Home); break;
    case SDLK_END: field->ProcessKey(InputField::EditKey::End); break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: field->ProcessKey(InputField::EditKey::Submit); break;
    // A plain v or c does nothing here, since the letter itself arrives as a text event; handling
    // it in both places would type it twice.
    case SDLK_v:
        if (control) {
            field->InsertText(Application::ClipboardText());
        }
        break;
    case SDLK_c:
        if (control) {
            // Copies the field's whole text, whatever the cursor's place.
            Application::SetClipboardText(field->Text());
        }
        break;
    default: break;
    }
}

} // namespace

void SdlEventPump::Pump(SdlRenderer& window, SdlAppFocus& focus)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Comes first, so a pause or resume is already in effect when the same event is handled
        // below.
        focus.Handle(event);
        Handle(event, window);
    }
}

void SdlEventPump::Handle(const SDL_Event& event, SdlRenderer& window)
{
    switch (event.type) {
    case SDL_QUIT: Runtime::RequestQuit(); break;
    case SDL_WINDOWEVENT:
        // What a window showed before it was covered, hidden or resized is not kept by every driver.
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
            event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            window.RedrawWhole();
        }
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // SDL can also report a touch as a mouse event under this special id. Those are skipped
        // here and in the motion case, because the finger events already deliver the touch and a
        // tap would count twice.
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            const Vector2 point = ToScreenPoint(window, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            DebugGui::QueuePointer(down ? GuiEventType::MouseDown : GuiEventType::MouseUp, point);
            down ? EventSystem::PointerDown(PointerEventData::MousePointerId, point)
                 : EventSystem::PointerUp(PointerEventData::MousePointerId, point);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            EventSystem::PointerMove(PointerEventData::MousePointerId,
                                     ToScreenPoint(window, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
        // The debug GUI knows only a mouse, so a finger's press and release are queued as mouse
        // events, while the event system gets them under the finger's own id.
        DebugGui::QueuePointer(GuiEventType::MouseDown, FingerPoint(event.tfinger.x, event.tfinger.y));
        EventSystem::PointerDown(FingerPointerId(event.tfinger.fingerId), FingerPoint(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERMOTION:
        EventSystem::PointerMove(FingerPointerId(event.tfinger.fingerId), FingerPoint(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_FINGERUP:
        DebugGui::QueuePointer(GuiEventType::MouseUp, FingerPoint(event.tfinger.x, event.tfinger.y));
        EventSystem::PointerUp(FingerPointerId(event.tfinger.fingerId), FingerPoint(event.tfinger.x, event.tfinger.y));
        break;
    case SDL_TEXTINPUT:
        // Looked up anew for each event, because an earlier one in the same pump may have moved
        // the focus.
        if (Ref<InputField> field = FocusedField()) {
            field->InsertText(event.text.text);
        }
        break;
    case SDL_KEYDOWN: HandleKey(event.key); break;
    default: break;
    }
}

} // namespace Platform::Sdl
