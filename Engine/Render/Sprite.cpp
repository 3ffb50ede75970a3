/*
 * Makes shared, read-only sprites from textures, with the texture fractions computed once at
 * construction. The factories check for a missing texture and return null, so a failed image load
 * carries through to the caller. Loading by resource name works through a loader registered for
 * PNG files during static initialisation.
 */
#include "Engine/Render/Sprite.h"

#include "Engine/Storage/Resources.h"

#include <filesystem>

namespace Engine {

namespace {

// Pictures under the resources folder load as sprites: Resources::Load<Sprite>("UI/Btn_StartOver").
const bool PngLoaderRegistered = [] {
    Resources::RegisterLoader<Sprite>({".png"}, [](const std::filesystem::path& file) { return Sprite::LoadPng(file.string()); });
    return true;
}();

// Worked out once: sprites never change, and every draw of one asks for it.
Rect UvRectOf(const Texture* texture, const Rect& pixelRect)
{
    // The constructor can be called without a texture, which then gets the full range instead of a
    // null access.
    if (texture == nullptr) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const float width = static_cast<float>(texture->Width());
    const float height = static_cast<float>(texture->Height());
    // In a 64 by 32 texture, the pixels at 16, 8 sized 32 by 16 become 0.25, 0.25, 0.5, 0.5.
    return {pixelRect.x / width, pixelRect.y / height, pixelRect.width / width, pixelRect.height / height};
}

Rect WholeOf(const Texture& texture)
{
    return {0.0f, 0.0f, static_cast<float>(texture.Width()), static_cast<float>(texture.Height())};
}

} // namespace

// The fractions are taken from the member, since the parameter has been moved from by then;
// _texture must stay declared before _uvRect.
Sprite::Sprite(std::shared_ptr<const Texture> texture, Rect pixelRect, Vector2 pivot, std::string name, SpriteBorder border)
    : _texture(std::move(texture)), _pixelRect(pixelRect), _uvRect(UvRectOf(_texture.get(), pixelRect)), _pivot(pivot),
      _name(std::move(name)), _border(border)
{
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, std::string name)
{
    if (!texture) {
        return nullptr;
    }
    // Measured before the call, because the move could otherwise empty the pointer first.
    const Rect whole = WholeOf(*texture);
    return Create(std::move(texture), whole, {0.5f, 0.5f}, std::move(name));
}

std::shared_ptr<const Sprite> Sprite::Create(std::shared_ptr<const Texture> texture, Rect pixelRect, Vector2 pivot,
                                             std::string name)
{
    if (!texture) {
        return nullptr;
    }
    return std::make_shared<const Sprite>(std::move(texture), pixelRect, pivot, std::move(name));
}

std::shared_ptr<const Sprite> Sprite::CreateSliced(std::shared_ptr<const Texture> texture, SpriteBorder border,
                                                   std::string name)
{
    if (!texture) {
        return nullptr;
    }
    const Rect whole = WholeOf(*texture);
    return std::make_shared<const Sprite>(std::move(texture), whole, Vector2{0.5f, 0.5f}, std::move(name), border);
}

std::shared_ptr<const Sprite> Sprite::FromPixels(int width, int height, const std::vector<Color>& colors, std::string name)
{
    return Create(Texture::FromColors(width, height, colors), std::move(name));
}

std::shared_ptr<const Sprite> Sprite::LoadPng(const std::string& path)
{
    // The name is the file name without folder or extension: UI/Btn_StartOver.png becomes
    // Btn_StartOver.
    return Create(Texture::LoadPng(path), std::filesystem::path(path).stem().string());
}

} // namespace Engine
