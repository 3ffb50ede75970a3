#include "Platform/Sdl/SdlPngFile.h"

#include "Engine/Base/Log.h"
#include "Platform/Sdl/SdlSurfaces.h"

#include <SDL_image.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace Platform::Sdl {

namespace {

constexpr std::array<std::uint8_t, 8> PngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The signature, then the first chunk, which must be the 13-byte header: length, type, width, height.
constexpr std::size_t HeaderEnd = 24;

std::uint32_t BigEndianAt(const std::vector<std::uint8_t>& bytes, std::size_t at)
{
    return static_cast<std::uint32_t>(bytes[at]) << 24 | static_cast<std::uint32_t>(bytes[at + 1]) << 16 |
           static_cast<std::uint32_t>(bytes[at + 2]) << 8 | bytes[at + 3];
}

struct Size {
    int width = 0;
    int height = 0;
};

std::optional<std::vector<std::uint8_t>> ReadWhole(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        return std::nullopt;
    }
    return bytes;
}

// The picture size a PNG file's header gives; none when the bytes do not start as a PNG file.
std::optional<Size> HeaderSize(const std::vector<std::uint8_t>& file)
{
    if (file.size() < HeaderEnd || !std::equal(PngSignature.begin(), PngSignature.end(), file.begin()) || BigEndianAt(file, 8) != 13 ||
        std::memcmp(&file[12], "IHDR", 4) != 0) {
        return std::nullopt;
    }
    const std::uint32_t width = BigEndianAt(file, 16);
    const std::uint32_t height = BigEndianAt(file, 20);
    // The format allows up to 2^31 - 1 each way; SDL's surfaces hold far less, so larger ones decode at once
    // and are refused there.
    constexpr std::uint32_t Largest = 1U << 14;
    if (width == 0 || height == 0 || width > Largest || height > Largest) {
        return std::nullopt;
    }
    return Size{static_cast<int>(width), static_cast<int>(height)};
}

// The RGBA rows of an image file's bytes; empty, with the reason logged, when they do not decode.
std::vector<std::uint8_t> Decode(const std::vector<std::uint8_t>& file, const std::string& path, Size& size)
{
    SDL_RWops* bytes = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* loaded = bytes ? IMG_Load_RW(bytes, 1) : nullptr;
    if (!loaded) {
        Engine::Log::Error("[Texture] cannot load " + path + ": " + IMG_GetError());
        return {};
    }
    size = {loaded->w, loaded->h};
    std::vector<std::uint8_t> pixels = SdlSurfaces::TakePixels(loaded);
    if (pixels.empty()) {
        Engine::Log::Error("[Texture] cannot load " + path + ": " + SDL_GetError());
    }
    return pixels;
}

} // namespace

std::shared_ptr<const Engine::Texture> SdlPngFile::Read(const std::string& path)
{
    std::optional<std::vector<std::uint8_t>> file = ReadWhole(path);
    if (!file) {
        Engine::Log::Error("[Texture] cannot load " + path + ": " + std::strerror(errno));
        return nullptr;
    }
    if (const std::optional<Size> header = HeaderSize(*file)) {
        auto decode = [file = std::move(*file), path] {
            Size decoded;
            return Decode(file, path, decoded);
        };
        return std::make_shared<const Engine::Texture>(header->width, header->height, std::move(decode), path);
    }
    Size size;
    std::vector<std::uint8_t> pixels = Decode(*file, path, size);
    if (pixels.empty()) {
        return nullptr;
    }
    return std::make_shared<const Engine::Texture>(size.width, size.height, std::move(pixels));
}

} // namespace Platform::Sdl
