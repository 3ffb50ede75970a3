#pragma once

#include "Engine/UI/Shadow.h"

namespace Engine {

// Four shadows, one toward each diagonal at the effect distance.
class Outline : public Shadow {
public:
    void AddQuadsBehind(const std::vector<Quad>& graphic, const Affine2D& localToScreen, float groupAlpha, float graphicAlpha,
                        std::vector<Quad>& behind) const override;
};

} // namespace Engine
