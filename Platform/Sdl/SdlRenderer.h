#pragma once

#include "Engine/Render/OpaqueCovers.h"
#include "Engine/Render/PixelCompositor.h"
#include "Engine/Render/PixelRect.h"
#include "Engine/Render/Renderer.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;

namespace Platform::Sdl {

// SDL2 drawing into a surface of the renderer's own, off-screen (no display needed) or shown in a resizable
// window; screenshots read that surface. Frames are drawn at EndFrame, straight into the surface, and only
// where the quads differ from the frame before; a window is sent only those parts, and nothing at all for a
// frame that changed nothing.
class SdlRenderer : public Engine::Renderer {
public:
    // Empty (with a log line) when SDL cannot open a window or a renderer.
    static std::unique_ptr<SdlRenderer> OpenWindow(const std::string& title, int width, int height);
    static std::unique_ptr<SdlRenderer> OpenOffscreen(int width, int height);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    int Width() const override { return _width; }
    int Height() const override { return _height; }
    void BeginFrame(Engine::Color clearColor) override;
    void Draw(const Engine::Quad& quad) override;
    void EndFrame() override;
    bool SaveScreenshot(const std::string& path) override;

    // The next frame is drawn and shown whole, even where its quads are those shown (a window uncovered again).
    void RedrawWhole();
    bool IsWindowed() const { return _window != nullptr; }
    SDL_Window* Window() const { return _window; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Engine::Texture> source;
        std::uint64_t lastUsedFrame = 0;
    };
    // A picture cut, scaled to whole pixels and tinted.
    struct PreparedPicture {
        std::unique_ptr<Engine::SpanImage> image;
        std::weak_ptr<const Engine::Texture> source;
        std::uint64_t lastUsedFrame = 0;
    };
    struct PreparedKey {
        std::uint64_t texture = 0;
        int width = 0;
        int height = 0;
        std::uint32_t tint = 0;
        float uv[4] = {};
        // A sliced picture: where its bands meet (inner columns, then inner rows) and what each samples.
        std::array<int, 4> bandPixels{};
        std::array<float, 12> bandUv{};
        bool operator==(const PreparedKey& other) const;
    };
    struct PreparedKeyHash {
        std::size_t operator()(const PreparedKey& key) const;
    };

    explicit SdlRenderer(SDL_Window* window);
    // The surface drawn into, its software renderer and compositor; false (with a log line) when one cannot be
    // made.
    bool MakeTarget(int width, int height);
    void FreeTarget();
    bool FitTargetToWindow();
    void Paint(const Engine::Quad& quad);
    // The pixels an axis-aligned quad draws, straight as a fill or a prepared copy; none for other quads.
    std::optional<Engine::PixelRect> SoftwareTarget(const Engine::Quad& quad) const;
    // The pixels the quad (inside these bounds) paints opaque whatever lies beneath; empty when it has none
    // or too few to be worth looking up.
    Engine::PixelRect OpaqueCover(const Engine::Quad& quad, const Engine::PixelRect& bounds);
    // Paints the quad of the next frame where the part of the area lies under no later quad's opaque cover.
    void PaintUncovered(std::size_t index, const Engine::PixelRect& part, const Engine::PixelRect& area);
    // Off-screen: a turned quad drawn straight into the surface; false when SDL has to draw it.
    bool PaintTurned(const Engine::Quad& quad);
    // The parts of the surface painted again.
    std::vector<Engine::PixelRect> RepaintDamage();
    void ShowInWindow(const std::vector<Engine::PixelRect>& damage);
    SDL_Texture* TextureFor(const std::shared_ptr<const Engine::Texture>& texture);
    // The quad's rectangle in whole pixels of the target, rows counted downward.
    Engine::PixelRect PixelTarget(const Engine::Quad& quad) const;
    void DrawGeometry(const Engine::Quad& quad, SDL_Texture* texture);
    void DrawPreparedCopy(const Engine::Quad& quad, Engine::PixelRect target);
    void FillSoftware(const Engine::Quad& quad, Engine::PixelRect target);
    // Where a sliced quad's bands meet, in pixels from the target's left column and from its top row.
    struct BandPixels {
        std::array<int, 4> columns;
        std::array<int, 4> rows;
    };
    BandPixels BandPixelsOf(const Engine::QuadSlice& slice, const Engine::PixelRect& target) const;
    PreparedKey PreparedKeyOf(const Engine::Quad& quad, const Engine::PixelRect& target) const;
    PreparedPicture& Prepared(const Engine::Quad& quad, const Engine::PixelRect& target);
    std::unique_ptr<Engine::SpanImage> PrepareImage(const Engine::Quad& quad, const Engine::PixelRect& target) const;
    void FlushQueuedSdlDrawing();
    void KeepPicturesOnScreen();
    void DropTexturesOfFreedImages();

    SDL_Window* _window = nullptr;
    SDL_Surface* _target = nullptr;
    // Draws into the surface what the straight drawing does not (corner sets that are no parallelogram).
    SDL_Renderer* _renderer = nullptr;
    int _width = 0;
    int _height = 0;
    std::uint64_t _frames = 0;
    // The surface keeps its pixels, so only what changed since the shown frame is painted again.
    std::vector<Engine::Quad> _shown;
    std::vector<Engine::Quad> _next;
    Engine::Color _shownClearColor;
    Engine::Color _clearColor;
    bool _shownValid = false;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    // Software drawing: pictures already cut, scaled to whole pixels and tinted, so each draw is a plain copy.
    std::unordered_map<PreparedKey, PreparedPicture, PreparedKeyHash> _prepared;
    // Quads are drawn straight into the surface; SDL draws only corner sets that are no parallelogram, and
    // its queued commands run before the next straight draw so the order holds.
    std::unique_ptr<Engine::PixelCompositor> _compositor;
    bool _sdlQueued = false;
    // The opaque covers of the area being repainted, so hidden pixels are not painted only to be painted over.
    Engine::OpaqueCovers _covers;
};

} // namespace Platform::Sdl
