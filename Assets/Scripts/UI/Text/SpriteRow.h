#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Base/Vector2.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Image;
class Transform;
}

namespace Kelvaro::UI {

// The child images of a sprite-drawn widget (numbers, letters), one slot per drawn character in order.
// A redraw dresses the images it kept, makes the ones it lacks and hides the rest, so a number counting
// up frame by frame neither makes nor destroys objects.
class SpriteRow {
public:
    // Shows the slot's centred-anchored image under the host, made on first need; it never catches
    // pointer input.
    void Place(const Engine::Ref<Engine::Transform>& host, std::size_t slot, const std::string& name,
               Engine::Vector2 size, Engine::Vector2 position, const std::shared_ptr<const Engine::Sprite>& sprite,
               bool preserveAspect);
    // Hides the images of the slots from `count` on.
    void HideFrom(std::size_t count);
    // The host's children are the row's alone: every child it did not make goes at a redraw.
    void RemoveForeignChildren(const Engine::Ref<Engine::Transform>& host) const;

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

private:
    static Engine::Ref<Engine::Image> MakeImage(const Engine::Ref<Engine::Transform>& host, const std::string& name);

    bool Made(const Engine::Ref<Engine::Transform>& child) const;

    std::vector<Engine::Ref<Engine::Image>> _images;
};

} // namespace Kelvaro::UI
