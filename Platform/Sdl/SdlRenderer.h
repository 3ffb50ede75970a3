#pragma once

#include "Engine/Render/OpaqueCovers.h"
#include "Engine/Render/PixelCompositor.h"
#include "Engine/Render/PixelRect.h"
#include "Engine/Render/Renderer.h"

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

// SDL2 drawing, either into a resizable window paced by vsync, or into an off-screen surface (no display
// needed; screenshots read that surface). Off-screen frames are drawn at EndFrame, straight into the
// surface, and only where the quads differ from the frame before.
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

    // A window's frame is gone once presented; keeping a copy of each frame makes SaveScreenshot work there too.
    void KeepLastFrame(bool keep) { _keepLastFrame = keep; }
    bool IsWindowed() const { return _window != nullptr; }
    SDL_Window* Window() const { return _window; }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Engine::Texture> source;
        std::uint64_t lastUsedFrame = 0;
    };
    // A picture cut, scaled to whole pixels and tinted; a window's software renderer gets an uploaded copy.
    struct PreparedPicture {
        std::unique_ptr<Engine::SpanImage> image;
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Engine::Texture> source;
        std::uint64_t lastUsedFrame = 0;
    };
    struct PreparedKey {
        std::uint64_t texture = 0;
        int width = 0;
        int height = 0;
        std::uint32_t tint = 0;
        float uv[4] = {};
        bool operator==(const PreparedKey& other) const;
    };
    struct PreparedKeyHash {
        std::size_t operator()(const PreparedKey& key) const;
    };

    SdlRenderer(SDL_Window* window, SDL_Surface* target, SDL_Renderer* renderer, bool software);
    void Paint(const Engine::Quad& quad);
    // An axis-aligned quad of the software path, drawn straight as a fill or a prepared copy.
    bool DrawsStraight(const Engine::Quad& quad) const;
    // The pixels such a quad draws; none for other quads.
    std::optional<Engine::PixelRect> SoftwareTarget(const Engine::Quad& quad) const;
    // The pixels the quad (inside these bounds) paints opaque whatever lies beneath; empty when it has none
    // or too few to be worth looking up.
    Engine::PixelRect OpaqueCover(const Engine::Quad& quad, const Engine::PixelRect& bounds);
    // Paints the quad of the next frame where the part of the area lies under no later quad's opaque cover.
    void PaintUncovered(std::size_t index, const Engine::PixelRect& part, const Engine::PixelRect& area);
    // Off-screen: a turned quad drawn straight into the surface; false when SDL has to draw it.
    bool PaintTurned(const Engine::Quad& quad);
    void RepaintDamage();
    void FillStrips(Engine::PixelRect target);
    SDL_Texture* TextureFor(const std::shared_ptr<const Engine::Texture>& texture);
    // The quad's rectangle in whole pixels of the target, rows counted downward.
    Engine::PixelRect PixelTarget(const Engine::Quad& quad) const;
    void DrawAxisAligned(const Engine::Quad& quad, SDL_Texture* texture);
    void DrawGeometry(const Engine::Quad& quad, SDL_Texture* texture);
    void DrawPreparedCopy(const Engine::Quad& quad, Engine::PixelRect target);
    void FillSoftware(const Engine::Quad& quad, Engine::PixelRect target);
    static PreparedKey PreparedKeyOf(const Engine::Quad& quad, int width, int height);
    PreparedPicture& Prepared(const Engine::Quad& quad, int width, int height);
    SDL_Texture* UploadedCopy(PreparedPicture& picture);
    void FlushQueuedSdlDrawing();
    void KeepPicturesOnScreen();
    void DropTexturesOfFreedImages();
    void CopyFrameForScreenshot();

    SDL_Window* _window = nullptr;
    SDL_Surface* _target = nullptr;
    SDL_Surface* _lastFrame = nullptr;
    SDL_Renderer* _renderer = nullptr;
    bool _software = false;
    bool _keepLastFrame = false;
    int _width = 0;
    int _height = 0;
    std::uint64_t _frames = 0;
    // Off-screen frames keep their pixels, so only what changed since the shown frame is painted again.
    std::vector<Engine::Quad> _shown;
    std::vector<Engine::Quad> _next;
    Engine::Color _shownClearColor;
    Engine::Color _clearColor;
    bool _shownValid = false;
    std::unordered_map<std::uint64_t, CachedTexture> _textures;
    // Software drawing: pictures already cut, scaled to whole pixels and tinted, so each draw is a plain copy.
    std::unordered_map<PreparedKey, PreparedPicture, PreparedKeyHash> _prepared;
    // Off-screen quads are drawn straight into the surface; SDL draws only corner sets that are no
    // parallelogram, and its queued commands run before the next straight draw so the order holds.
    std::unique_ptr<Engine::PixelCompositor> _compositor;
    bool _sdlQueued = false;
    // The opaque covers of the area being repainted, so hidden pixels are not painted only to be painted over.
    Engine::OpaqueCovers _covers;
};

} // namespace Platform::Sdl
