/*
 * Draws quads through SDL, either into a window or into a surface in memory, and turns the
 * engine's upward y into SDL's downward y. Draw fetches the uploaded copy of the quad's image from
 * a cache, then takes a plain rectangle copy for upright quads and two triangles for the rest.
 * BeginFrame must come first in a frame, since it refreshes the height that both paths use to flip
 * y. EndFrame presents the picture, and now and then clears out copies whose image has gone.
 */
#include "Engine/Render/SdlRenderer.h"

#include "Engine/Log.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

constexpr float AxisTolerance = 0.01f;
// Images that nobody holds any more lose their uploaded copy this often.
constexpr std::uint64_t TextureSweepFrames = 120;

Uint8 ToByte(float component)
{
    // Clamped first, as a value outside 0 to 1 would not fit a byte; 0.5 gives 127.5, which rounds
    // to 128.
    return static_cast<Uint8>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

bool Near(float a, float b)
{
    return std::fabs(a - b) < AxisTolerance;
}

// Looser than Quad::IsUpright, which compares exactly: corners that differ by less than the
// tolerance still take the rectangle path. The last two tests send mirrored or zero-sized quads to
// DrawGeometry.
bool IsAxisAligned(const Quad& quad)
{
    const auto& c = quad.corners;
    return Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[0].y, c[3].y) && Near(c[1].y, c[2].y) && c[2].x > c[0].x &&
           c[1].y > c[0].y;
}

} // namespace

// Returns null on failure, and each failing step first releases what the earlier steps acquired,
// in reverse order. On success the returned object owns the window, the renderer and the video
// subsystem reference.
std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& title, int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[Renderer] no video: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("[Renderer] cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // An accelerated renderer is preferred, with software as the fallback. The fallback does not
    // ask for vsync, so the flag is read back from the renderer that was really created.
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!renderer) {
        Log::Error(std::string("[Renderer] cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    Log::Info(std::string("[Renderer] window ") + std::to_string(width) + "x" + std::to_string(height) + " · " + info.name +
              (vsync ? " · vsync" : " · no vsync"));
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(window, nullptr, renderer, vsync));
}

// Needs no video subsystem, because the software renderer draws straight into the surface. The
// surface must outlive the renderer, and the returned object owns both.
std::unique_ptr<SdlRenderer> SdlRenderer::OpenOffscreen(int width, int height)
{
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!target) {
        Log::Error(std::string("[Renderer] cannot create an off-screen surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    if (!renderer) {
        Log::Error(std::string("[Renderer] cannot create the software renderer: ") + SDL_GetError());
        SDL_FreeSurface(target);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr, target, renderer, false));
}

SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Surface* target, SDL_Renderer* renderer, bool vsync)
    : _window(window), _target(target), _renderer(renderer), _vsync(vsync)
{
    // SDL fills without blending by default, so translucent plain quads would otherwise overwrite
    // what lies behind them.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
}

// Textures go before the renderer they belong to, and the renderer before the surface or window it
// draws on. The video subsystem is released only with a window, since only OpenWindow acquired it.
SdlRenderer::~SdlRenderer()
{
    for (auto& [id, cached] : _textures) {
        SDL_DestroyTexture(cached.texture);
    }
    SDL_DestroyRenderer(_renderer);
    if (_lastFrame) {
        SDL_FreeSurface(_lastFrame);
    }
    if (_target) {
        SDL_FreeSurface(_target);
    }
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlRenderer::BeginFrame(Color clearColor)
{
    // Asked every frame because the window can be resized, and on high-density displays the output
    // in pixels can exceed the window size.
    SDL_GetRendererOutputSize(_renderer, &_width, &_height);
    const SDL_Color c = ToSdl(clearColor);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_RenderClear(_renderer);
}

void SdlRenderer::Draw(const Quad& quad)
{
    if (quad.color.a <= 0.0f) {
        return;
    }
    SDL_Texture* texture = quad.texture ? TextureFor(quad.texture) : nullptr;
    // An image that could not be uploaded is skipped; going on with a null texture would draw a
    // solid rectangle in its place.
    if (quad.texture && !texture) {
        return;
    }
    if (IsAxisAligned(quad)) {
        DrawAxisAligned(quad, texture);
    } else {
        DrawGeometry(quad, texture);
    }
}

void SdlRenderer::DrawAxisAligned(const Quad& quad, SDL_Texture* texture)
{
    const auto& c = quad.corners;
    // SDL wants the top-left corner with y down. In an output 600 high, a quad from y 100 to 150
    // starts at 450 and is 50 high.
    const SDL_FRect target{c[0].x, static_cast<float>(_height) - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
    const SDL_Color color = ToSdl(quad.color);
    if (!texture) {
        SDL_SetRenderDrawColor(_renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(_renderer, &target);
        return;
    }
    const float textureWidth = static_cast<float>(quad.texture->Width());
    const float textureHeight = static_cast<float>(quad.texture->Height());
    const SDL_Rect source{static_cast<int>(std::lround(quad.uv.x * textureWidth)),
                          static_cast<int>(std::lround((1.0f - quad.uv.YMax()) * textureHeight)),
                          static_cast<int>(std::lround(quad.uv.width * textureWidth)),
                          static_cast<int>(std::lround(quad.uv.height * textureHeight))};
    // The tint stays on the shared texture after the call, so it is set for each copy, even when
    // the colour is white.
    SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
    SDL_SetTextureAlphaMod(texture, color.a);
    SDL_RenderCopyF(_renderer, texture, &source, &target);
}

void SdlRenderer::DrawGeometry(const Quad& quad, SDL_Texture* texture)
{
    const SDL_Color color = ToSdl(quad.color);
    const Rect& uv = quad.uv;
    // Texture rows run downward; uv counts upward.
    const SDL_FPoint uvs[4] = {{uv.XMin(), 1.0f - uv.YMin()},
                               {uv.XMin(), 1.0f - uv.YMax()},
                               {uv.XMax(), 1.0f - uv.YMax()},
                               {uv.XMax(), 1.0f - uv.YMin()}};
    SDL_Vertex vertices[4];
    for (int i = 0; i < 4; ++i) {
        vertices[i].position = {quad.corners[i].x, static_cast<float>(_height) - quad.corners[i].y};
        vertices[i].color = color;
        vertices[i].tex_coord = uvs[i];
    }
    // Two triangles sharing the diagonal from lower-left to upper-right, which cover the quad in
    // its corner order.
    static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
    // The colour comes from the vertices here, so whatever tint DrawAxisAligned left on the
    // texture is put back to neutral.
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(_renderer, texture, vertices, 4, Indices, 6);
}

// Uploads an image the first time it is drawn and finds it by its id afterwards, so later draws do
// not read the pixels again. The cache owns the returned texture, and callers must not destroy it.
// A failed upload is not remembered, so the next draw tries again.
SDL_Texture* SdlRenderer::TextureFor(const std::shared_ptr<const Texture>& texture)
{
    auto found = _textures.find(texture->Id());
    if (found != _textures.end()) {
        return found->second.texture;
    }
    SDL_Texture* uploaded =
        SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, texture->Width(), texture->Height());
    if (!uploaded) {
        Log::Error(std::string("[Renderer] cannot upload a texture: ") + SDL_GetError());
        return nullptr;
    }
    SDL_UpdateTexture(uploaded, nullptr, texture->Pixels().data(), texture->Width() * 4);
    SDL_SetTextureBlendMode(uploaded, SDL_BLENDMODE_BLEND);
    _textures.emplace(texture->Id(), CachedTexture{uploaded, texture});
    return uploaded;
}

void SdlRenderer::DropTexturesOfFreedImages()
{
    for (auto it = _textures.begin(); it != _textures.end();) {
        // The cache only observes the image and does not keep it alive. Erasing returns the next
        // entry, so the iterator advances in just one of the two branches.
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlRenderer::EndFrame()
{
    // Copied before presenting, because the back buffer's contents are not reliable afterwards.
    // Off-screen drawing needs no copy, as its surface already holds the frame.
    if (_window && _keepLastFrame) {
        CopyFrameForScreenshot();
    }
    SDL_RenderPresent(_renderer);
    if (++_frames % TextureSweepFrames == 0) {
        DropTexturesOfFreedImages();
    }
}

void SdlRenderer::CopyFrameForScreenshot()
{
    // The surface is reused from frame to frame and replaced only when the output size has
    // changed.
    if (_lastFrame && (_lastFrame->w != _width || _lastFrame->h != _height)) {
        SDL_FreeSurface(_lastFrame);
        _lastFrame = nullptr;
    }
    if (!_lastFrame) {
        _lastFrame = SDL_CreateRGBSurfaceWithFormat(0, _width, _height, 32, SDL_PIXELFORMAT_RGBA32);
    }
    if (_lastFrame) {
        SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, _lastFrame->pixels, _lastFrame->pitch);
    }
}

bool SdlRenderer::SaveScreenshot(const std::string& path)
{
    // With a window there is a picture only if a frame ended while _keepLastFrame was set.
    SDL_Surface* frame = _target ? _target : _lastFrame;
    if (!frame) {
        Log::Error("[Renderer] no frame kept for a screenshot to " + path);
        return false;
    }
    if (IMG_SavePNG(frame, path.c_str()) != 0) {
        Log::Error("[Renderer] cannot write " + path + ": " + IMG_GetError());
        return false;
    }
    Log::Info("[Renderer] screenshot written to " + path);
    return true;
}

} // namespace Engine
