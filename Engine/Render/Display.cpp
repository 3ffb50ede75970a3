#include "Engine/Render/Display.h"

#include "Engine/Loop/Application.h"
#include "Engine/Events/EventSystem.h"
#include "Engine/Events/Keyboard.h"
#include "Engine/Base/Log.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/SdlRenderer.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Screen.h"
#include "Engine/UI/CanvasTraversal.h"
#include "Engine/UI/DebugGui.h"
#include "Engine/UI/InputField.h"

#include <SDL.h>

#include <algorithm>

namespace Engine {

namespace {

constexpr double TargetFrameSeconds = 1.0 / 60.0;
constexpr double PacingSlackSeconds = 0.001;
constexpr Uint32 HiddenWindowSleepMs = 50;

SdlRenderer* WindowRenderer(Renderer* renderer)
{
    auto* sdl = dynamic_cast<SdlRenderer*>(renderer);
    return sdl && sdl->IsWindowed() ? sdl : nullptr;
}

// Window coordinates (y down) to screen points (pixels of the drawing surface, y up).
Vector2 ToScreenPoint(float windowX, float windowY)
{
    int windowWidth = Screen::Width();
    int windowHeight = Screen::Height();
    if (SdlRenderer* sdl = WindowRenderer(Display::CurrentRenderer())) {
        SDL_GetWindowSize(sdl->Window(), &windowWidth, &windowHeight);
    }
    const float scaleX = static_cast<float>(Screen::Width()) / static_cast<float>(std::max(1, windowWidth));
    const float scaleY = static_cast<float>(Screen::Height()) / static_cast<float>(std::max(1, windowHeight));
    return {windowX * scaleX, static_cast<float>(Screen::Height()) - windowY * scaleY};
}

Vector2 FingerPoint(float normalisedX, float normalisedY)
{
    return {normalisedX * static_cast<float>(Screen::Width()), (1.0f - normalisedY) * static_cast<float>(Screen::Height())};
}

int FingerPointerId(SDL_FingerID finger)
{
    return static_cast<int>(finger & 0x3FFFFFFF) + 1;
}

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
    case SDLK_v:
        if (control) {
            field->InsertText(Application::ClipboardText());
        }
        break;
    case SDLK_c:
        if (control) {
            Application::SetClipboardText(field->Text());
        }
        break;
    default: break;
    }
}

} // namespace

bool Display::Open(DisplayMode mode, int width, int height, const std::string& title)
{
    Close();
    switch (mode) {
    case DisplayMode::Window: _renderer = SdlRenderer::OpenWindow(title, width, height); break;
    case DisplayMode::Offscreen: _renderer = SdlRenderer::OpenOffscreen(width, height); break;
    case DisplayMode::Null: _renderer = std::make_unique<NullRenderer>(width, height); break;
    }
    if (!_renderer) {
        return false;
    }
    _mode = mode;
    Screen::SetSize(_renderer->Width(), _renderer->Height());
    if (mode == DisplayMode::Window) {
        float dpi = 0.0f;
        if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) == 0) {
            Screen::SetDpi(dpi);
        }
        Application::SetClipboardHooks(
            [] {
                char* text = SDL_GetClipboardText();
                std::string copy = text ? text : "";
                SDL_free(text);
                return copy;
            },
            [](const std::string& text) { SDL_SetClipboardText(text.c_str()); });
        SDL_StartTextInput();
    }
    AddStages();
    return true;
}

void Display::Close()
{
    if (_mode == DisplayMode::Window && _renderer) {
        SDL_StopTextInput();
        Application::SetClipboardHooks({}, {});
    }
    _renderer.reset();
    _mode = DisplayMode::Null;
}

bool Display::SaveScreenshot(const std::string& path)
{
    if (!_renderer) {
        Log::Error("[Display] no renderer for a screenshot to " + path);
        return false;
    }
    return _renderer->SaveScreenshot(path);
}

void Display::KeepLastFrame()
{
    if (SdlRenderer* window = WindowRenderer(_renderer.get())) {
        window->KeepLastFrame(true);
    }
}

void Display::AddStages()
{
    if (_stagesAdded) {
        return;
    }
    _stagesAdded = true;
    Runtime::AddStage(FrameStage::Input, [] { PumpEvents(); });
    Runtime::AddStage(FrameStage::Draw, [] { DrawFrame(); });
}

void Display::PumpEvents()
{
    if (!_renderer) {
        return;
    }
    if (WindowRenderer(_renderer.get())) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
            HandleEvent(event);
        }
        Screen::SetSize(_renderer->Width(), _renderer->Height());
    }
    CanvasTraversal::PrepareFrame();
}

void Display::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT: Runtime::RequestQuit(); break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.which != SDL_TOUCH_MOUSEID && event.button.button == SDL_BUTTON_LEFT) {
            const Vector2 point = ToScreenPoint(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
            const bool down = event.type == SDL_MOUSEBUTTONDOWN;
            DebugGui::QueuePointer(down ? GuiEventType::MouseDown : GuiEventType::MouseUp, point);
            down ? EventSystem::PointerDown(PointerEventData::MousePointerId, point)
                 : EventSystem::PointerUp(PointerEventData::MousePointerId, point);
        }
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which != SDL_TOUCH_MOUSEID) {
            EventSystem::PointerMove(PointerEventData::MousePointerId,
                                     ToScreenPoint(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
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
        if (Ref<InputField> field = FocusedField()) {
            field->InsertText(event.text.text);
        }
        break;
    case SDL_KEYDOWN: HandleKey(event.key); break;
    default: break;
    }
}

void Display::DrawFrame()
{
    if (!_renderer) {
        return;
    }
    DebugGui::RunPasses();
    UiDrawer::DrawFrame(*_renderer);
    PaceFrame();
}

void Display::PaceFrame()
{
    SdlRenderer* window = WindowRenderer(_renderer.get());
    if (!window) {
        return;
    }
    const Uint32 flags = SDL_GetWindowFlags(window->Window());
    if ((flags & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_HIDDEN)) != 0) {
        SDL_Delay(HiddenWindowSleepMs);
    } else {
        // Vsync normally holds the present; a driver that only claims it (or has none) is held here, so the
        // loop never runs faster than about 60 frames a second.
        const double now = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
        const double wait = TargetFrameSeconds - (now - _lastPresent) - PacingSlackSeconds;
        if (wait > 0.0) {
            SDL_Delay(static_cast<Uint32>(wait * 1000.0));
        }
    }
    _lastPresent = static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

} // namespace Engine
