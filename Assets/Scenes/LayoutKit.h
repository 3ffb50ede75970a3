#pragma once

#include "Engine/Color.h"
#include "Engine/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/TextAnchor.h"
#include "Engine/Vector2.h"

#include <memory>
#include <string>

namespace Engine {
class Image;
class RectTransform;
class Text;
class Transform;
}

namespace Kelvaro::Scenes {

// Small builders the scene layouts share: rectangles pinned to a point of their parent, stretched
// rectangles, plain and rounded images, and labels.
class LayoutKit {
public:
    static Engine::Ref<Engine::RectTransform> MakeRect(const std::string& name, const Engine::Ref<Engine::Transform>& parent);
    // Anchored to one point of the parent with the pivot on that point.
    static void Pin(const Engine::Ref<Engine::RectTransform>& rect, Engine::Vector2 anchor, Engine::Vector2 position,
                    Engine::Vector2 size);
    static void StretchOver(const Engine::Ref<Engine::RectTransform>& rect, float inset = 0.0f);
    static Engine::Ref<Engine::Image> MakeImage(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                std::shared_ptr<const Engine::Sprite> sprite, Engine::Color color,
                                                bool catchesPointer = false);
    // A rounded panel of that size pinned to the anchor.
    static Engine::Ref<Engine::Image> MakePanel(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                                float radius, Engine::Color color, bool catchesPointer = false);
    // A bold label stretched over its parent.
    static Engine::Ref<Engine::Text> MakeLabel(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                               const std::string& text, int fontSize, Engine::Color color,
                                               Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
    // A dark rim around a label, so it reads over any backdrop.
    static void AddOutline(const Engine::Ref<Engine::Text>& label, Engine::Color color, float distance);
};

} // namespace Kelvaro::Scenes
