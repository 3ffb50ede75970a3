/*
 * Works out four stops along each axis, in local units and in texture fractions, then pairs
 * neighbouring stops of both axes into nine pieces. Axes feeds the left and right borders to x,
 * and the bottom and top ones to y.
 */
#include "Engine/UI/NineSlice.h"

namespace Engine {

namespace {

NineSlice::Axis Along(float start, float length, float nearBorder, float farBorder, float uvStart, float uvLength, float pixels)
{
    const float borders = nearBorder + farBorder;
    // With length 30 and borders 20 and 40, fit is 0.5: the borders become 10 and 20 and the
    // middle has no width. The texture stops ignore fit, so a shrunken corner still shows its
    // whole border.
    const float fit = borders > length && borders > 0.0f ? length / borders : 1.0f;
    const float uvPerPixel = pixels > 0.0f ? uvLength / pixels : 0.0f;
    return {{start, start + nearBorder * fit, start + length - farBorder * fit, start + length},
            {uvStart, uvStart + nearBorder * uvPerPixel, uvStart + uvLength - farBorder * uvPerPixel, uvStart + uvLength}};
}

} // namespace

std::array<NineSlice::Axis, 2> NineSlice::Axes(const Rect& drawn, const Sprite& sprite)
{
    const SpriteBorder& border = sprite.Border();
    const Rect& uv = sprite.UvRect();
    const Rect& pixels = sprite.PixelRect();
    return {Along(drawn.x, drawn.width, border.left, border.right, uv.x, uv.width, pixels.width),
            Along(drawn.y, drawn.height, border.bottom, border.top, uv.y, uv.height, pixels.height)};
}

std::array<NineSlice::Piece, 9> NineSlice::Cut(const Rect& drawn, const Sprite& sprite)
{
    const auto [x, y] = Axes(drawn, sprite);
    std::array<Piece, 9> pieces;
    for (std::size_t row = 0; row < 3; ++row) {
        for (std::size_t column = 0; column < 3; ++column) {
            pieces[row * 3 + column] = {
                {x.local[column], y.local[row], x.local[column + 1] - x.local[column], y.local[row + 1] - y.local[row]},
                {x.uv[column], y.uv[row], x.uv[column + 1] - x.uv[column], y.uv[row + 1] - y.uv[row]}};
        }
    }
    return pieces;
}

} // namespace Engine
