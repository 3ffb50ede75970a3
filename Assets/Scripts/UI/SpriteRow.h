#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Base/Vector2.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Transform;
}

namespace Kelvaro::UI {

// The child images that sprite-drawn widgets (numbers, letters) rebuild on every redraw.
class SpriteRow {
public:
    // Every child of the host goes, last index first, at the end of the frame.
    static void Clear(const Engine::Ref<Engine::Transform>& host);
    // One centred-anchored image under the host that never catches pointer input.
    static Engine::Ref<Engine::Image> AddImage(const Engine::Ref<Engine::Transform>& host, std::string name,
                                               Engine::Vector2 size, Engine::Vector2 position,
                                               std::shared_ptr<const Engine::Sprite> sprite, bool preserveAspect);

    // The drawn width of each character, in order.
    template <typename Characters, typename WidthOf>
    static std::vector<float> Widths(const Characters& characters, WidthOf widthOf)
    {
        std::vector<float> widths;
        widths.reserve(characters.size());
        for (const auto& character : characters) {
            widths.push_back(widthOf(character));
        }
        return widths;
    }
    // The whole row: every width plus one gap between each pair of neighbours.
    static float Span(const std::vector<float>& widths, float spacing);
};

} // namespace Kelvaro::UI
