#pragma once

#include "Engine/Base/Color.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// An RGBA8 image in memory, rows stored from the top. Renderers upload it once and key their copy by Id,
// so the pixels must not change after construction.
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba);

    // Colours given row by row from the bottom row up, as sprite coordinates count.
    static std::shared_ptr<const Texture> FromColors(int width, int height, const std::vector<Color>& colors);
    // Reads an image file; empty, with the reason logged, when it cannot.
    using PngReader = std::function<std::shared_ptr<const Texture>(const std::string& path)>;

    // Through the reader the platform layer installed. Empty when the file is missing or not an image,
    // or no reader is installed; the reason goes to the log.
    static std::shared_ptr<const Texture> LoadPng(const std::string& path);
    static void SetPngReader(PngReader reader);

    int Width() const { return _width; }
    int Height() const { return _height; }
    const std::vector<std::uint8_t>& Pixels() const { return _rgba; }
    std::uint64_t Id() const { return _id; }
    Color PixelAt(int x, int yFromTop) const;
    // Every pixel fully opaque: drawing it untinted in alpha needs no blending.
    bool IsOpaque() const { return _opaque; }

private:
    int _width;
    int _height;
    std::vector<std::uint8_t> _rgba;
    std::uint64_t _id;
    bool _opaque;
};

} // namespace Engine
