#pragma once

#include "Engine/Render/Renderer.h"

#include <vector>

namespace Engine {

// Draws nothing; keeps the quads of the current and the last finished frame so tests can look at them.
class NullRenderer : public Renderer {
public:
    NullRenderer(int width = 1080, int height = 1920);

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void BeginFrame(Color clearColor) override;
    void Draw(const Quad& quad) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;

    const std::vector<Quad>& LastFrame() const { return _lastFrame; }

private:
    int _width;
    int _height;
    std::vector<Quad> _current;
    std::vector<Quad> _lastFrame;
};

} // namespace Engine
