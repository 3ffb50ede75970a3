#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Objects/Ref.h"

#include <functional>
#include <string>

namespace Engine {
class Button;
class Canvas;
class Image;
class Text;
class Transform;
}

namespace Platform::Overlay {

// Builds what the platform stand-ins draw over the game (the ad card and banner, the share sheet):
// their own root canvases, above every scene's, and plain rectangles, labels and buttons. Sizes are
// in units of the portrait reference screen (1080 x 1920).
class OverlayCanvas {
public:
    static constexpr int BannerSortingOrder = 30000;
    static constexpr int ScreenSortingOrder = 30001;
    static constexpr Engine::Color Gold{1.0f, 0.84f, 0.30f, 1.0f};
    static constexpr Engine::Color Ink{0.03f, 0.01f, 0.08f, 1.0f};
    static constexpr Engine::Color Pale{0.86f, 0.82f, 0.98f, 1.0f};
    // Anchor points of a parent.
    static constexpr Engine::Vector2 Centre{0.5f, 0.5f};
    static constexpr Engine::Vector2 Top{0.5f, 1.0f};
    static constexpr Engine::Vector2 Bottom{0.5f, 0.0f};

    // A root canvas on an object of its own that survives scene loads.
    static Engine::Ref<Engine::Canvas> Create(const std::string& name, int sortingOrder);
    // A rectangle whose anchor and pivot are the same point of its parent.
    static Engine::Ref<Engine::Image> AddBox(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                             Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                             Engine::Color color);
    // A box over the whole parent that takes the taps meant for what lies beneath it.
    static Engine::Ref<Engine::Image> AddBackdrop(const std::string& name, const Engine::Ref<Engine::Transform>& parent, Engine::Color color);
    // A bold, centred, single-line label with a dark rim, placed like a box.
    static Engine::Ref<Engine::Text> AddLabel(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                              Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                              const std::string& text, int fontSize, Engine::Color color);
    // Makes the box take taps.
    static Engine::Ref<Engine::Button> MakeTappable(const Engine::Ref<Engine::Image>& box, std::function<void()> onTap);
    // A tappable box with a white caption filling it; the caption's object is the box's name and "Label".
    static Engine::Ref<Engine::Image> AddButton(const std::string& name, const Engine::Ref<Engine::Transform>& parent, Engine::Vector2 anchor,
                                                Engine::Vector2 position, Engine::Vector2 size, Engine::Color face, const std::string& caption,
                                                int fontSize, std::function<void()> onTap);

private:
    template <class Graphic>
    static Engine::Ref<Graphic> AddPlaced(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                          Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
};

} // namespace Platform::Overlay
