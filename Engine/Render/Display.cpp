/*
 * Owns the current renderer and drives it from two frame stages, one for input and one for
 * drawing. Open replaces the renderer and registers the stages the first time it succeeds; both
 * stages do nothing while no renderer is open. The backend is called only for renderers it opened,
 * never for the null one.
 */
#include "Engine/Render/Display.h"

#include "Engine/Base/Log.h"
#include "Engine/Loop/Runtime.h"
#include "Engine/Loop/Screen.h"
#include "Engine/Render/NullRenderer.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/UI/CanvasTraversal.h"
#include "Engine/UI/DebugGui.h"

namespace Engine {

void Display::SetBackend(std::unique_ptr<DisplayBackend> backend)
{
    // The old renderer must be closed while the backend that opened it still exists.
    Close();
    _backend = std::move(backend);
}

bool Display::Open(DisplayMode mode, int width, int height, const std::string& title)
{
    Close();
    if (mode == DisplayMode::Null) {
        _renderer = std::make_unique<NullRenderer>(width, height);
    } else if (_backend) {
        _renderer = _backend->Open(mode, width, height, title);
    } else {
        Log::Error("[Display] no window layer is installed; only the null display can open");
    }
    if (!_renderer) {
        return false;
    }
    _mode = mode;
    // Takes the size the renderer reports, which may differ from the one requested.
    Screen::SetSize(_renderer->Width(), _renderer->Height());
    AddStages();
    return true;
}

void Display::Close()
{
    if (DisplayBackend* backend = RendererBackend()) {
        // Runs before the reset, so the backend still gets a live renderer.
        backend->Closing(*_renderer);
    }
    _renderer.reset();
    _mode = DisplayMode::Null;
}

DisplayBackend* Display::RendererBackend()
{
    return _renderer && _mode != DisplayMode::Null ? _backend.get() : nullptr;
}

bool Display::SaveScreenshot(const std::string& path)
{
    if (!_renderer) {
        Log::Error("[Display] no renderer for a screenshot to " + path);
        return false;
    }
    return _renderer->SaveScreenshot(path);
}

void Display::AddStages()
{
    // The stages look up the renderer each frame, so one registration serves every later Close and
    // Open.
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
    if (DisplayBackend* backend = RendererBackend()) {
        backend->PumpEvents(*_renderer);
    }
    // Follows the event pump, so it sees this frame's input and screen size; it runs for the null
    // renderer too.
    CanvasTraversal::PrepareFrame();
}

void Display::DrawFrame()
{
    if (!_renderer) {
        return;
    }
    DebugGui::RunPasses();
    UiDrawer::DrawFrame(*_renderer);
    if (DisplayBackend* backend = RendererBackend()) {
        backend->PaceFrame(*_renderer);
    }
}

} // namespace Engine
