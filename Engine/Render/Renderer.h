#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Render/Quad.h"

#include <string>

namespace Engine {

// The drawing backend: a frame is BeginFrame, any number of quads in back-to-front order, EndFrame.
class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void BeginFrame(Color clearColor) = 0;
    virtual void Draw(const Quad& quad) = 0;
    virtual void EndFrame() = 0;
    // Writes the last finished frame as a PNG; false (with a log line) when it cannot.
    virtual bool SaveScreenshot(const std::string& path) = 0;
};

} // namespace Engine
