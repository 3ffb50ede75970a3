#pragma once

#include "Engine/Base/Color.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// An RGBA8 image in memory, rows stored from the top. Renderers upload it once and key their copy by Id,
// so the pixels must not change after construction.
class Texture {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba);
    // Pixels made when first needed: a picture file is read at load (its size is known then) but decoded only
    // once something draws it, so pictures that a run never draws cost neither the decoding nor the memory.
    // A decoder that fails (it logs why and gives nothing, or gives the wrong size) leaves the picture clear.
    using Decoder = std::function<std::vector<std::uint8_t>()>;
    Texture(int width, int height, Decoder decode, std::string name);
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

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
    const std::vector<std::uint8_t>& Pixels() const
    {
        EnsureDecoded();
        return _rgba;
    }
    std::uint64_t Id() const { return _id; }
    Color PixelAt(int x, int yFromTop) const;
    // Every pixel fully opaque: drawing it untinted in alpha needs no blending.
    bool IsOpaque() const
    {
        EnsureDecoded();
        return _opaque;
    }

private:
    void EnsureDecoded() const
    {
        if (!_decoded.load(std::memory_order_acquire)) {
            Decode();
        }
    }
    void Decode() const;
    void FindOpacity() const;
    std::size_t ByteCount() const { return static_cast<std::size_t>(_width) * static_cast<std::size_t>(_height) * 4; }

    int _width;
    int _height;
    std::uint64_t _id;
    // Filled once, by the constructor or by the first reader; unchanged after.
    mutable std::vector<std::uint8_t> _rgba;
    mutable bool _opaque = true;
    mutable Decoder _decode;
    std::string _name;
    mutable std::mutex _decoding;
    mutable std::atomic<bool> _decoded{false};
};

} // namespace Engine
