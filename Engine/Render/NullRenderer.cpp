/*
 * Draw collects quads between BeginFrame, which empties the list, and EndFrame, which makes it the
 * last frame.
 */
#include "Engine/Render/NullRenderer.h"

#include "Engine/Base/Log.h"

namespace Engine {

NullRenderer::NullRenderer(int width, int height) : _width(width), _height(height) {}

void NullRenderer::BeginFrame(Color)
{
    _current.clear();
}

void NullRenderer::Draw(const Quad& quad)
{
    _current.push_back(quad);
}

void NullRenderer::EndFrame()
{
    // _current now holds the older frame's quads until BeginFrame clears them.
    _lastFrame.swap(_current);
}

bool NullRenderer::SaveScreenshot(const std::string& path)
{
    Log::Error("[Renderer] no picture to save to " + path + ": the null renderer draws nothing");
    return false;
}

} // namespace Engine
