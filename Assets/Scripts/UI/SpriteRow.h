#pragma once

#include "Engine/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Vector2.h"

#include <memory>
#include <string>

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
};

} // namespace Kelvaro::UI
