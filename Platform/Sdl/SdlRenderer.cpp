#include "Platform/Sdl/SdlRenderer.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/FrameDamage.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace Platform::Sdl {

using namespace Engine;

namespace {

constexpr float AxisTolerance = 0.01f;
// Images that nobody holds any more lose their uploaded copy this often.
constexpr std::uint64_t TextureSweepFrames = 120;

Uint8 ToByte(float component)
{
    return static_cast<Uint8>(std::lround(std::clamp(component, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(const Color& color)
{
    return {ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(color.a)};
}

std::uint32_t Packed(SDL_Color color)
{
    return static_cast<std::uint32_t>(color.a) << 24 | static_cast<std::uint32_t>(color.r) << 16 | static_cast<std::uint32_t>(color.g) << 8 |
           color.b;
}

bool Near(float a, float b)
{
    return std::fabs(a - b) < AxisTolerance;
}

bool IsAxisAligned(const Quad& quad)
{
    const auto& c = quad.corners;
    return Near(c[0].x, c[1].x) && Near(c[2].x, c[3].x) && Near(c[0].y, c[3].y) && Near(c[1].y, c[2].y) && c[2].x > c[0].x &&
           c[1].y > c[0].y;
}

} // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::OpenWindow(const std::string& title, int width, int height)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("[Renderer] no video: ") + SDL_GetError());
        return nullptr;
    }
    // The frames are drawn in memory: the window's surface is sent to the screen as it is (shared memory on
    // X11), not through a GL texture of each frame, unless the environment asks for one.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    SDL_Window* window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        Log::Error(std::string("[Renderer] cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    Log::Info(std::string("[Renderer] window ") + std::to_string(width) + "x" + std::to_string(height));
    auto opened = std::unique_ptr<SdlRenderer>(new SdlRenderer(window));
    return opened->FitTargetToWindow() ? std::move(opened) : nullptr;
}

std::unique_ptr<SdlRenderer> SdlRenderer::OpenOffscreen(int width, int height)
{
    auto opened = std::unique_ptr<SdlRenderer>(new SdlRenderer(nullptr));
    return opened->MakeTarget(width, height) ? std::move(opened) : nullptr;
}

SdlRenderer::SdlRenderer(SDL_Window* window) : _window(window) {}

bool SdlRenderer::MakeTarget(int width, int height)
{
    // Packed alpha-red-green-blue words, the layout the straight drawing and SDL's fast blends both work in.
    _target = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    _renderer = _target ? SDL_CreateSoftwareRenderer(_target) : nullptr;
    if (!_renderer) {
        Log::Error(std::string("[Renderer] cannot create the surface to draw into: ") + SDL_GetError());
        FreeTarget();
        return false;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    // Shown in a window as it is: copied, never blended over what the window showed.
    SDL_SetSurfaceBlendMode(_target, SDL_BLENDMODE_NONE);
    _width = width;
    _height = height;
    _compositor = std::make_unique<PixelCompositor>(static_cast<std::uint32_t*>(_target->pixels), _target->pitch / 4, width, height);
    _shownValid = false;
    return true;
}

void SdlRenderer::FreeTarget()
{
    // SDL textures belong to the renderer that drew with them.
    for (auto& [id, cached] : _textures) {
        SDL_DestroyTexture(cached.texture);
    }
    _textures.clear();
    if (_renderer) {
        SDL_DestroyRenderer(_renderer);
        _renderer = nullptr;
    }
    if (_target) {
        SDL_FreeSurface(_target);
        _target = nullptr;
    }
    _compositor.reset();
}

// A window's frame is drawn off-screen at the size of the window's own surface, then copied there; a new size
// starts a new frame.
bool SdlRenderer::FitTargetToWindow()
{
    SDL_Surface* shown = SDL_GetWindowSurface(_window);
    if (!shown) {
        Log::Error(std::string("[Renderer] the window has no surface to show: ") + SDL_GetError());
        return false;
    }
    const int width = std::max(shown->w, 1);
    const int height = std::max(shown->h, 1);
    if (_target && width == _width && height == _height) {
        return true;
    }
    FreeTarget();
    return MakeTarget(width, height);
}

SdlRenderer::~SdlRenderer()
{
    FreeTarget();
    if (_window) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

void SdlRenderer::BeginFrame(Color clearColor)
{
    // A window whose new size gets no surface (the log says why) draws nothing until one can be made.
    if (_window) {
        FitTargetToWindow();
    }
    _clearColor = clearColor;
    _next.clear();
}

void SdlRenderer::Draw(const Quad& quad)
{
    if (quad.color.a > 0.0f) {
        _next.push_back(quad);
    }
}

void SdlRenderer::RedrawWhole()
{
    _shownValid = false;
}

std::optional<PixelRect> SdlRenderer::SoftwareTarget(const Quad& quad) const
{
    if (!IsAxisAligned(quad)) {
        return std::nullopt;
    }
    return PixelTarget(quad);
}

PixelRect SdlRenderer::OpaqueCover(const Quad& quad, const PixelRect& bounds)
{
    // The bounds hold the target, so a quad with small bounds has no cover worth looking up.
    if (bounds.Area() < OpaqueCovers::SmallestCover || ToByte(quad.color.a) != 255) {
        return {};
    }
    const std::optional<PixelRect> target = SoftwareTarget(quad);
    if (!target || target->Area() < OpaqueCovers::SmallestCover) {
        return {};
    }
    if (!quad.texture) {
        return *target;
    }
    const PixelRect& core = Prepared(quad, *target).image->OpaqueCore();
    return {target->x + core.x, target->y + core.y, core.width, core.height};
}

void SdlRenderer::Paint(const Quad& quad)
{
    if (const std::optional<PixelRect> target = SoftwareTarget(quad)) {
        if (!target->IsEmpty()) {
            quad.texture ? DrawPreparedCopy(quad, *target) : FillSoftware(quad, *target);
        }
        return;
    }
    if (PaintTurned(quad)) {
        return;
    }
    SDL_Texture* texture = quad.texture ? TextureFor(quad.texture) : nullptr;
    if (quad.texture && !texture) {
        return;
    }
    _sdlQueued = true;
    DrawGeometry(quad, texture);
}

bool SdlRenderer::PaintTurned(const Quad& quad)
{
    std::array<Vector2, 4> corners = quad.corners;
    for (Vector2& corner : corners) {
        corner.y = static_cast<float>(_height) - corner.y;
    }
    FlushQueuedSdlDrawing();
    return _compositor->DrawParallelogram(corners, quad.texture.get(), quad.uv, Packed(ToSdl(quad.color)));
}

std::vector<PixelRect> SdlRenderer::RepaintDamage()
{
    const std::vector<PixelRect> damage = _shownValid && _clearColor == _shownClearColor
                                              ? FrameDamage::Between(_shown, _next, _width, _height)
                                              : std::vector<PixelRect>{{0, 0, _width, _height}};
    std::vector<PixelRect> bounds;
    bounds.reserve(_next.size());
    for (const Quad& quad : _next) {
        bounds.push_back(FrameDamage::Bounds(quad, _width, _height));
    }
    const std::uint32_t clear = Packed(ToSdl(_clearColor));
    for (const PixelRect& area : damage) {
        const SDL_Rect clip{area.x, area.y, area.width, area.height};
        SDL_RenderSetClipRect(_renderer, &clip);
        FlushQueuedSdlDrawing();
        _covers.Clear();
        for (std::size_t i = 0; i < _next.size(); ++i) {
            if (bounds[i].Overlaps(area)) {
                _covers.Add(i, OpaqueCover(_next[i], bounds[i]).Intersection(area));
            }
        }
        _compositor->SetClip(area);
        for (const PixelRect& piece : _covers.Uncovered(area)) {
            _compositor->Replace(piece, clear);
        }
        for (std::size_t i = 0; i < _next.size(); ++i) {
            if (bounds[i].Overlaps(area)) {
                PaintUncovered(i, bounds[i].Intersection(area), area);
            }
        }
    }
    SDL_RenderSetClipRect(_renderer, nullptr);
    FlushQueuedSdlDrawing();
    _compositor->SetClip({0, 0, _width, _height});
    _shown.swap(_next);
    _shownClearColor = _clearColor;
    _shownValid = true;
    return damage;
}

void SdlRenderer::PaintUncovered(std::size_t index, const PixelRect& part, const PixelRect& area)
{
    // Only quads drawn straight into the surface can be cut into pieces; SDL clips to the whole area.
    if (!IsAxisAligned(_next[index])) {
        _compositor->SetClip(area);
        Paint(_next[index]);
        return;
    }
    for (const PixelRect& piece : _covers.Uncovered(part, static_cast<std::ptrdiff_t>(index))) {
        _compositor->SetClip(piece);
        Paint(_next[index]);
    }
}

PixelRect SdlRenderer::PixelTarget(const Quad& quad) const
{
    // Each edge rounds on its own, in rows counted downward, so quads that share an edge (a sliced image's
    // pieces) meet on the same row with neither a gap nor an overlap between them.
    const auto& c = quad.corners;
    const int left = static_cast<int>(std::lround(c[0].x));
    const auto row = [this](float y) { return static_cast<int>(std::lround(static_cast<float>(_height) - y)); };
    const int top = row(c[1].y);
    return {left, top, static_cast<int>(std::lround(c[2].x)) - left, row(c[0].y) - top};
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
    static constexpr int Indices[6] = {0, 1, 2, 0, 2, 3};
    if (texture) {
        SDL_SetTextureColorMod(texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(texture, 255);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(_renderer, texture, vertices, 4, Indices, 6);
}

void SdlRenderer::FillSoftware(const Quad& quad, PixelRect target)
{
    FlushQueuedSdlDrawing();
    _compositor->Fill(target, Packed(ToSdl(quad.color)));
}

void SdlRenderer::DrawPreparedCopy(const Quad& quad, PixelRect target)
{
    const PreparedPicture& picture = Prepared(quad, target);
    FlushQueuedSdlDrawing();
    _compositor->Copy(*picture.image, target.x, target.y, ToByte(quad.color.a));
}

bool SdlRenderer::PreparedKey::operator==(const PreparedKey& other) const
{
    return texture == other.texture && width == other.width && height == other.height && tint == other.tint &&
           std::equal(std::begin(uv), std::end(uv), std::begin(other.uv)) && bandPixels == other.bandPixels && bandUv == other.bandUv;
}

std::size_t SdlRenderer::PreparedKeyHash::operator()(const PreparedKey& key) const
{
    std::size_t hash = std::hash<std::uint64_t>()(key.texture);
    auto mix = [&hash](std::size_t value) { hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2); };
    mix(static_cast<std::size_t>(key.width) << 32 | static_cast<std::uint32_t>(key.height));
    mix(key.tint);
    for (float part : key.uv) {
        mix(std::hash<float>()(part));
    }
    for (int stop : key.bandPixels) {
        mix(static_cast<std::size_t>(stop));
    }
    for (float part : key.bandUv) {
        mix(std::hash<float>()(part));
    }
    return hash;
}

SdlRenderer::BandPixels SdlRenderer::BandPixelsOf(const QuadSlice& slice, const PixelRect& target) const
{
    // Rounded as PixelTarget rounds each edge, so the bands meet where nine quads of their own would.
    BandPixels pixels{};
    for (std::size_t i = 0; i < 4; ++i) {
        pixels.columns[i] = static_cast<int>(std::lround(slice.x.stops[i])) - target.x;
        pixels.rows[i] = static_cast<int>(std::lround(static_cast<float>(_height) - slice.y.stops[3 - i])) - target.y;
    }
    return pixels;
}

SdlRenderer::PreparedKey SdlRenderer::PreparedKeyOf(const Quad& quad, const PixelRect& target) const
{
    const SDL_Color tint = ToSdl(quad.color);
    const Rect& uv = quad.uv;
    PreparedKey key{quad.texture->Id(), target.width, target.height,
                    static_cast<std::uint32_t>(tint.r) << 16 | static_cast<std::uint32_t>(tint.g) << 8 | tint.b,
                    {uv.x, uv.y, uv.width, uv.height}};
    if (const std::optional<QuadSlice>& slice = quad.slice) {
        const BandPixels pixels = BandPixelsOf(*slice, target);
        key.bandPixels = {pixels.columns[1], pixels.columns[2], pixels.rows[1], pixels.rows[2]};
        for (std::size_t band = 0; band < 3; ++band) {
            key.bandUv[band * 4] = slice->x.uvStart[band];
            key.bandUv[band * 4 + 1] = slice->x.uvLength[band];
            key.bandUv[band * 4 + 2] = slice->y.uvStart[band];
            key.bandUv[band * 4 + 3] = slice->y.uvLength[band];
        }
    }
    return key;
}

std::unique_ptr<SpanImage> SdlRenderer::PrepareImage(const Quad& quad, const PixelRect& target) const
{
    const SDL_Color color = ToSdl(quad.color);
    const SpanImage::Tint tint{color.r, color.g, color.b};
    if (!quad.slice) {
        return std::make_unique<SpanImage>(*quad.texture, quad.uv, target.width, target.height, tint);
    }
    const BandPixels pixels = BandPixelsOf(*quad.slice, target);
    return std::make_unique<SpanImage>(*quad.texture, quad.slice->x.Samples(pixels.columns, quad.texture->Width(), false),
                                       quad.slice->y.Samples(pixels.rows, quad.texture->Height(), true), tint);
}

SdlRenderer::PreparedPicture& SdlRenderer::Prepared(const Quad& quad, const PixelRect& target)
{
    const PreparedKey key = PreparedKeyOf(quad, target);
    auto found = _prepared.find(key);
    if (found == _prepared.end()) {
        found = _prepared.emplace(key, PreparedPicture{PrepareImage(quad, target), quad.texture, _frames}).first;
    }
    found->second.lastUsedFrame = _frames;
    return found->second;
}

void SdlRenderer::FlushQueuedSdlDrawing()
{
    if (_sdlQueued) {
        SDL_RenderFlush(_renderer);
        _sdlQueued = false;
    }
}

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
    // Pictures drawn smaller or larger than their pixels (digits in a small window) are filtered, not
    // thinned column by column; one drawn at its own size on whole pixels samples its texels exactly.
    SDL_SetTextureScaleMode(uploaded, SDL_ScaleModeLinear);
    _textures.emplace(texture->Id(), CachedTexture{uploaded, texture});
    return uploaded;
}

void SdlRenderer::KeepPicturesOnScreen()
{
    // Off-screen, a picture that no damage has reached for a while is still shown: dropping its prepared copy
    // would make the frame whose damage first reaches it again prepare the whole picture anew.
    for (const Quad& quad : _shown) {
        const std::optional<PixelRect> target = quad.texture ? SoftwareTarget(quad) : std::nullopt;
        if (!target) {
            continue;
        }
        if (auto found = _prepared.find(PreparedKeyOf(quad, *target)); found != _prepared.end()) {
            found->second.lastUsedFrame = _frames;
        }
    }
}

void SdlRenderer::DropTexturesOfFreedImages()
{
    KeepPicturesOnScreen();
    for (auto it = _prepared.begin(); it != _prepared.end();) {
        if (it->second.source.expired() || _frames - it->second.lastUsedFrame > TextureSweepFrames) {
            it = _prepared.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = _textures.begin(); it != _textures.end();) {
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
    if (!_target) {
        return;
    }
    const std::vector<PixelRect> damage = RepaintDamage();
    if (_window && !damage.empty()) {
        ShowInWindow(damage);
    }
    if (++_frames % TextureSweepFrames == 0) {
        DropTexturesOfFreedImages();
    }
}

// Only the changed parts of the frame are copied to the window and sent to the screen; a frame that changed
// nothing is not shown again, since the window still shows it.
void SdlRenderer::ShowInWindow(const std::vector<PixelRect>& damage)
{
    SDL_Surface* shown = SDL_GetWindowSurface(_window);
    if (!shown || shown->w != _width || shown->h != _height) {
        return;
    }
    std::vector<SDL_Rect> rects;
    rects.reserve(damage.size());
    for (const PixelRect& area : damage) {
        SDL_Rect rect{area.x, area.y, area.width, area.height};
        SDL_Rect into = rect;
        SDL_BlitSurface(_target, &rect, shown, &into);
        rects.push_back(rect);
    }
    SDL_UpdateWindowSurfaceRects(_window, rects.data(), static_cast<int>(rects.size()));
}

bool SdlRenderer::SaveScreenshot(const std::string& path)
{
    if (_frames == 0 || !_target) {
        Log::Error("[Renderer] no frame drawn or kept for a screenshot to " + path);
        return false;
    }
    // Closed by hand: a write error that only the final flush meets (a full disk) shows there.
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "wb");
    const bool encoded = file != nullptr && IMG_SavePNG_RW(_target, file, 0) == 0;
    const bool closed = file != nullptr && SDL_RWclose(file) == 0;
    if (!encoded || !closed) {
        Log::Error("[Renderer] cannot write " + path + ": " + SDL_GetError());
        return false;
    }
    Log::Info("[Renderer] screenshot written to " + path);
    return true;
}

} // namespace Platform::Sdl
