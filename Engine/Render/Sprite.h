#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Rect.h"
#include "Engine/Render/SpriteBorder.h"
#include "Engine/Render/Texture.h"
#include "Engine/Base/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {

// A picture cut from a texture: a pixel rectangle (x, y from the texture's lower-left corner) and a pivot
// given as a fraction of that rectangle, and a border that sliced images keep at its size. Sprites are shared,
// read-only assets.
class Sprite {
public:
    Sprite(std::shared_ptr<const Texture> texture, Rect pixelRect, Vector2 pivot, std::string name, SpriteBorder border = {});

    // The whole texture, pivot in the centre.
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, std::string name);
    static std::shared_ptr<const Sprite> Create(std::shared_ptr<const Texture> texture, Rect pixelRect, Vector2 pivot,
                                                std::string name);
    // The whole texture with a border, for images of any size drawn from one small picture.
    static std::shared_ptr<const Sprite> CreateSliced(std::shared_ptr<const Texture> texture, SpriteBorder border,
                                                      std::string name);
    // Colours row by row from the bottom row up.
    static std::shared_ptr<const Sprite> FromPixels(int width, int height, const std::vector<Color>& colors, std::string name);
    static std::shared_ptr<const Sprite> LoadPng(const std::string& path);

    const std::shared_ptr<const Texture>& GetTexture() const { return _texture; }
    const Rect& PixelRect() const { return _pixelRect; }
    Vector2 Pivot() const { return _pivot; }
    const std::string& Name() const { return _name; }
    const SpriteBorder& Border() const { return _border; }
    // The pixel rectangle as fractions of the texture, y up from the bottom.
    const Rect& UvRect() const { return _uvRect; }

private:
    std::shared_ptr<const Texture> _texture;
    Rect _pixelRect;
    Rect _uvRect;
    Vector2 _pivot;
    std::string _name;
    SpriteBorder _border;
};

} // namespace Engine
