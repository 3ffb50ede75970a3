#include "Engine/Render/FontLibrary.h"

#include "Engine/Base/Log.h"
#include "Engine/Text/Utf8.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

namespace {

constexpr std::size_t MaxCachedRuns = 4096;
constexpr std::size_t MaxCachedWidths = 16384;

class FontCache {
public:
    static FontCache& Get()
    {
        static FontCache cache;
        return cache;
    }

    TTF_Font* Open(const std::string& file, int pixelSize)
    {
        if (!_ready) {
            return nullptr;
        }
        const std::string key = file + "#" + std::to_string(pixelSize);
        auto found = _faces.find(key);
        if (found != _faces.end()) {
            return found->second;
        }
        TTF_Font* face = TTF_OpenFont(file.c_str(), pixelSize);
        if (!face && _reportedMissing.insert(file).second) {
            Log::Error("[Font] cannot open " + file + ": " + TTF_GetError());
        }
        _faces.emplace(key, face);
        return face;
    }

    std::unordered_map<std::string, float> widths;
    std::list<std::pair<std::string, std::shared_ptr<const Texture>>> runOrder;
    std::unordered_map<std::string, decltype(runOrder)::iterator> runs;

    void Clear()
    {
        widths.clear();
        runs.clear();
        runOrder.clear();
    }

private:
    FontCache()
    {
        _ready = TTF_WasInit() > 0 || TTF_Init() == 0;
        if (!_ready) {
            Log::Error(std::string("[Font] SDL_ttf failed to start: ") + TTF_GetError());
        }
    }
    ~FontCache()
    {
        for (auto& [key, face] : _faces) {
            if (face) {
                TTF_CloseFont(face);
            }
        }
    }

    bool _ready = false;
    std::unordered_map<std::string, TTF_Font*> _faces;
    std::unordered_set<std::string> _reportedMissing;
};

int ClampSize(int pixelSize)
{
    return std::clamp(pixelSize, FontLibrary::MinPixelSize, FontLibrary::MaxPixelSize);
}

std::string RunKey(const GlyphRun& run)
{
    return run.file + "#" + std::to_string(run.pixelSize) + "#" + run.text;
}

float RunWidth(const std::string& file, int pixelSize, const std::string& text)
{
    FontCache& cache = FontCache::Get();
    const std::string key = file + "#" + std::to_string(pixelSize) + "#" + text;
    auto found = cache.widths.find(key);
    if (found != cache.widths.end()) {
        return found->second;
    }
    int width = 0;
    if (TTF_Font* face = cache.Open(file, pixelSize)) {
        TTF_SizeUTF8(face, text.c_str(), &width, nullptr);
    }
    if (cache.widths.size() >= MaxCachedWidths) {
        cache.widths.clear();
    }
    cache.widths.emplace(key, static_cast<float>(width));
    return static_cast<float>(width);
}

std::size_t FaceFor(const std::vector<std::string>& files, int pixelSize, char32_t codePoint)
{
    if (codePoint < 0x80) {
        return 0;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        TTF_Font* face = FontCache::Get().Open(files[i], pixelSize);
        if (face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codePoint))) {
            return i;
        }
    }
    return 0;
}

} // namespace

std::vector<GlyphRun> FontLibrary::Shape(const Font& font, bool bold, int pixelSize, std::string_view utf8)
{
    const int size = ClampSize(pixelSize);
    const auto& files = font.Files(bold);
    std::vector<GlyphRun> runs;
    if (files.empty()) {
        return runs;
    }
    std::size_t currentFace = files.size();
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        const char32_t codePoint = Utf8::Next(utf8, at);
        const std::size_t face = FaceFor(files, size, codePoint);
        if (face != currentFace) {
            runs.push_back({std::string(), files[face], size, 0.0f});
            currentFace = face;
        }
        runs.back().text.append(utf8.substr(start, at - start));
    }
    for (GlyphRun& run : runs) {
        run.width = RunWidth(run.file, run.pixelSize, run.text);
    }
    return runs;
}

float FontLibrary::MeasureWidth(const Font& font, bool bold, int pixelSize, std::string_view utf8)
{
    float width = 0.0f;
    for (const GlyphRun& run : Shape(font, bold, pixelSize, utf8)) {
        width += run.width;
    }
    return width;
}

float FontLibrary::LineHeight(const Font& font, bool bold, int pixelSize)
{
    const auto& files = font.Files(bold);
    const int size = ClampSize(pixelSize);
    TTF_Font* face = files.empty() ? nullptr : FontCache::Get().Open(files.front(), size);
    return face ? static_cast<float>(TTF_FontLineSkip(face)) : static_cast<float>(size);
}

float FontLibrary::Ascent(const Font& font, bool bold, int pixelSize)
{
    const auto& files = font.Files(bold);
    return files.empty() ? static_cast<float>(pixelSize) : Ascent(GlyphRun{std::string(), files.front(), pixelSize, 0.0f});
}

float FontLibrary::Ascent(const GlyphRun& run)
{
    const int size = ClampSize(run.pixelSize);
    TTF_Font* face = FontCache::Get().Open(run.file, size);
    return face ? static_cast<float>(TTF_FontAscent(face)) : static_cast<float>(size);
}

std::shared_ptr<const Texture> FontLibrary::RenderRun(const GlyphRun& run)
{
    FontCache& cache = FontCache::Get();
    const std::string key = RunKey(run);
    auto found = cache.runs.find(key);
    if (found != cache.runs.end()) {
        cache.runOrder.splice(cache.runOrder.begin(), cache.runOrder, found->second);
        return found->second->second;
    }
    std::shared_ptr<const Texture> texture;
    TTF_Font* face = cache.Open(run.file, ClampSize(run.pixelSize));
    if (face && !run.text.empty()) {
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(face, run.text.c_str(), SDL_Color{255, 255, 255, 255})) {
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(surface);
            if (rgba && rgba->w > 0 && rgba->h > 0) {
                std::vector<std::uint8_t> pixels(static_cast<std::size_t>(rgba->w) * rgba->h * 4);
                for (int row = 0; row < rgba->h; ++row) {
                    const auto* source = static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(row) * rgba->pitch;
                    std::copy_n(source, rgba->w * 4, pixels.begin() + static_cast<std::ptrdiff_t>(row) * rgba->w * 4);
                }
                texture = std::make_shared<const Texture>(rgba->w, rgba->h, std::move(pixels));
            }
            if (rgba) {
                SDL_FreeSurface(rgba);
            }
        }
    }
    cache.runOrder.emplace_front(key, texture);
    cache.runs.emplace(key, cache.runOrder.begin());
    if (cache.runOrder.size() > MaxCachedRuns) {
        cache.runs.erase(cache.runOrder.back().first);
        cache.runOrder.pop_back();
    }
    return texture;
}

bool FontLibrary::Covers(const Font& font, bool bold, char32_t codePoint)
{
    for (const std::string& file : font.Files(bold)) {
        TTF_Font* face = FontCache::Get().Open(file, 16);
        if (face && TTF_GlyphIsProvided32(face, static_cast<Uint32>(codePoint))) {
            return true;
        }
    }
    return false;
}

void FontLibrary::ClearCaches()
{
    FontCache::Get().Clear();
}

} // namespace Engine
