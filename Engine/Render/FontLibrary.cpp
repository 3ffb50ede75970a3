/*
 * Splits text into runs that each use one font file, measures them and renders them to textures.
 * Shape picks a file per character through FaceFor and fills in each run's width, MeasureWidth
 * sums those widths, and RenderRun turns one run into a texture. They share one process-wide
 * FontCache, which opens faces on demand and keeps widths and textures under keys joined from
 * file, pixel size and text. The cache takes no lock, so calls must not overlap across threads.
 */
#include "Engine/Render/FontLibrary.h"

#include "Engine/Base/Log.h"
#include "Engine/Text/Utf8.h"

#include <algorithm>
#include <list>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

namespace {

// At its limit the run cache drops one entry, the least recently used, while the width cache is
// emptied whole.
constexpr std::size_t MaxCachedRuns = 4096;
constexpr std::size_t MaxCachedWidths = 16384;

class FontCache {
public:
    static FontCache& Get()
    {
        static FontCache cache;
        return cache;
    }

    // None when no rasteriser is installed or the file cannot be opened (logged once per file).
    const FontFace* Open(const std::string& file, int pixelSize)
    {
        if (!_rasterizer) {
            return nullptr;
        }
        const std::string key = file + "#" + std::to_string(pixelSize);
        auto found = _faces.find(key);
        if (found != _faces.end()) {
            return found->second.get();
        }
        std::string error;
        std::unique_ptr<FontFace> face = _rasterizer->Open(file, pixelSize, error);
        if (!face && _reportedMissing.insert(file).second) {
            Log::Error("[Font] cannot open " + file + ": " + error);
        }
        // A failed open is stored as null, so the file is not tried again at this size until the
        // rasteriser is replaced.
        return _faces.emplace(key, std::move(face)).first->second.get();
    }

    void SetRasterizer(std::unique_ptr<FontRasterizer> rasterizer)
    {
        // Cached widths and textures came from the old rasteriser, and its faces must close before
        // it is destroyed.
        Clear();
        _faces.clear();
        _reportedMissing.clear();
        _rasterizer = std::move(rasterizer);
    }

    std::unordered_map<std::string, float> widths;
    // Most recently used first. The map below finds an entry by key; its list iterators stay valid
    // while other entries come and go.
    std::list<std::pair<std::string, std::shared_ptr<const Texture>>> runOrder;
    std::unordered_map<std::string, decltype(runOrder)::iterator> runs;

    void Clear()
    {
        widths.clear();
        runs.clear();
        runOrder.clear();
    }

private:
    FontCache() = default;

    // Faces are closed before the rasteriser that opened them.
    std::unique_ptr<FontRasterizer> _rasterizer;
    std::unordered_map<std::string, std::unique_ptr<FontFace>> _faces;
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
    const FontFace* face = cache.Open(file, pixelSize);
    // Without a face the width is 0, and that is cached too; Clear removes it.
    const int width = face ? face->TextWidth(text) : 0;
    if (cache.widths.size() >= MaxCachedWidths) {
        cache.widths.clear();
    }
    cache.widths.emplace(key, static_cast<float>(width));
    return static_cast<float>(width);
}

std::size_t FaceFor(const std::vector<std::string>& files, int pixelSize, char32_t codePoint)
{
    // ASCII goes to the first file without asking whether the face provides it, which spares a
    // lookup for common text.
    if (codePoint < 0x80) {
        return 0;
    }
    for (std::size_t i = 0; i < files.size(); ++i) {
        const FontFace* face = FontCache::Get().Open(files[i], pixelSize);
        if (face && face->Provides(codePoint)) {
            return i;
        }
    }
    // When no file provides the character, the first one still gets it.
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
    // One past the last valid index, so the first character opens a run and runs.back() below has
    // an element.
    std::size_t currentFace = files.size();
    for (std::size_t at = 0; at < utf8.size();) {
        const std::size_t start = at;
        const char32_t codePoint = Utf8::Next(utf8, at);
        const std::size_t face = FaceFor(files, size, codePoint);
        // If only the second file has the star, "A★B" becomes three runs: "A", "★" and "B".
        if (face != currentFace) {
            runs.push_back({std::string(), files[face], size, 0.0f});
            currentFace = face;
        }
        // Next has moved the position past the character, so this copies its original bytes.
        runs.back().text.append(utf8.substr(start, at - start));
    }
    for (GlyphRun& run : runs) {
        // Measured once the text is complete, as one string rather than a sum over characters.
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
    const FontFace* face = files.empty() ? nullptr : FontCache::Get().Open(files.front(), size);
    // With no usable face, the pixel size stands in for the line height.
    return face ? static_cast<float>(face->LineSkip()) : static_cast<float>(size);
}

float FontLibrary::Ascent(const Font& font, bool bold, int pixelSize)
{
    const auto& files = font.Files(bold);
    // The temporary run carries only the file and size, which is all the other overload reads.
    return files.empty() ? static_cast<float>(pixelSize) : Ascent(GlyphRun{std::string(), files.front(), pixelSize, 0.0f});
}

float FontLibrary::Ascent(const GlyphRun& run)
{
    const int size = ClampSize(run.pixelSize);
    const FontFace* face = FontCache::Get().Open(run.file, size);
    return face ? static_cast<float>(face->Ascent()) : static_cast<float>(size);
}

std::shared_ptr<const Texture> FontLibrary::RenderRun(const GlyphRun& run)
{
    FontCache& cache = FontCache::Get();
    const std::string key = RunKey(run);
    auto found = cache.runs.find(key);
    if (found != cache.runs.end()) {
        // Moves the entry to the front without copying it, and the iterator held in the map stays
        // valid.
        cache.runOrder.splice(cache.runOrder.begin(), cache.runOrder, found->second);
        return found->second->second;
    }
    const FontFace* face = cache.Open(run.file, ClampSize(run.pixelSize));
    std::shared_ptr<const Texture> texture = face && !run.text.empty() ? face->RenderWhite(run.text) : nullptr;
    // A null texture is cached as well, so empty text or a missing face is not worked out again.
    cache.runOrder.emplace_front(key, texture);
    cache.runs.emplace(key, cache.runOrder.begin());
    if (cache.runOrder.size() > MaxCachedRuns) {
        // The map entry goes first, because its key is read from the list entry that is then
        // removed. Callers holding the texture keep it alive.
        cache.runs.erase(cache.runOrder.back().first);
        cache.runOrder.pop_back();
    }
    return texture;
}

// Asks the faces even for ASCII, which FaceFor does not, so false means no file in the family
// provides the character.
bool FontLibrary::Covers(const Font& font, bool bold, char32_t codePoint)
{
    for (const std::string& file : font.Files(bold)) {
        const FontFace* face = FontCache::Get().Open(file, 16);
        if (face && face->Provides(codePoint)) {
            return true;
        }
    }
    return false;
}

void FontLibrary::ClearCaches()
{
    // Open faces stay open; only widths and rendered runs are dropped.
    FontCache::Get().Clear();
}

void FontLibrary::SetRasterizer(std::unique_ptr<FontRasterizer> rasterizer)
{
    FontCache::Get().SetRasterizer(std::move(rasterizer));
}

} // namespace Engine
