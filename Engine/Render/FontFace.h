#pragma once

#include "Engine/Render/Texture.h"

#include <memory>
#include <string>

namespace Engine {

// One font file opened at one pixel size by the platform's font rasteriser. Main thread only.
class FontFace {
public:
    virtual ~FontFace() = default;

    virtual bool Provides(char32_t codePoint) const = 0;
    // Pixels the UTF-8 text advances.
    virtual int TextWidth(const std::string& utf8) const = 0;
    // Distance between two baselines.
    virtual int LineSkip() const = 0;
    // Height above the baseline.
    virtual int Ascent() const = 0;
    // The text in white on clear, antialiased; empty when it has no visible pixels.
    virtual std::shared_ptr<const Texture> RenderWhite(const std::string& utf8) const = 0;
};

} // namespace Engine
