/*
 * Renders the current UI into an off-screen window, passes it through a temporary PNG and returns
 * it as a texture whose pixels tests can sample, count or compare. Prepare must run before a
 * picture is taken, since it selects the video driver and sets the screen to the picture's size.
 */
#include "Support/OffscreenPicture.h"

#include "Platform/Sdl/SdlRenderer.h"
#include "Engine/Render/UiDrawer.h"
#include "Engine/Loop/Screen.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <tuple>

#include <unistd.h>

namespace TestSupport {

void OffscreenPicture::Prepare()
{
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine::Screen::SetSize(Width, Height);
}

void OffscreenPicture::Restore()
{
    Engine::Screen::SetSize(1080, 1920);
}

// CTest runs the cases side by side in their own processes, so the file carries the process id.
std::shared_ptr<const Engine::Texture> OffscreenPicture::Take(const std::string& name)
{
    auto renderer = Platform::Sdl::SdlRenderer::OpenOffscreen(Width, Height);
    if (!renderer) {
        return nullptr;
    }
    Engine::UiDrawer::DrawFrame(*renderer);
    const auto path = std::filesystem::temp_directory_path() / ("kelvaro-" + name + "-" + std::to_string(getpid()) + ".png");
    if (!renderer->SaveScreenshot(path.string())) {
        return nullptr;
    }
    auto picture = Engine::Texture::LoadPng(path.string());
    // Only the variable's presence counts, so even an empty value keeps the file.
    if (std::getenv("KELVARO_KEEP_SCREENSHOTS") == nullptr) {
        std::filesystem::remove(path);
    }
    return picture;
}

Engine::Color OffscreenPicture::PixelAt(const Engine::Texture& picture, Engine::Vector2 screenPoint)
{
    // Flips the vertical axis: screen y 0 reads row 959 and y 959 reads row 0. Fractions are cut
    // off, and points must lie within the picture.
    return picture.PixelAt(static_cast<int>(screenPoint.x), Height - 1 - static_cast<int>(screenPoint.y));
}

// The step must be positive, or the loops never advance.
std::size_t OffscreenPicture::ColourCount(const Engine::Texture& picture, int top, int bottom, int step)
{
    std::set<std::tuple<int, int, int>> colours;
    for (int y = top; y < bottom; y += step) {
        for (int x = 0; x < Width; x += step) {
            const Engine::Color c = picture.PixelAt(x, y);
            // Channels fall into buckets of 0.05, so slight shading differences merge: 0.52 and
            // 0.54 both give 10, while 0.56 gives 11.
            colours.insert({static_cast<int>(c.r * 20), static_cast<int>(c.g * 20), static_cast<int>(c.b * 20)});
        }
    }
    return colours.size();
}

bool OffscreenPicture::Near(Engine::Color actual, Engine::Color expected, float tolerance)
{
    // The comparison is strict, so a tolerance of 0 rejects even equal colours.
    return std::abs(actual.r - expected.r) < tolerance && std::abs(actual.g - expected.g) < tolerance &&
           std::abs(actual.b - expected.b) < tolerance;
}

} // namespace TestSupport
