#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Objects/Ref.h"
#include "Scenes/Kits/LayoutKit.h"

#include <string>

namespace Engine {
class Button;
class RectTransform;
class Text;
class Transform;
}

namespace Kelvaro::Scenes {

// What the menu's screens are made of: titled modals with a close button, glossy buttons and body text.
class MenuLayoutKit {
public:
    using LabelledButton = LayoutKit::LabelledButton;

    // The width of the menu's modal panels.
    static constexpr float ModalWidth = 920.0f;
    // Button faces only the menu uses; the green and orange ones are LayoutKit's.
    static constexpr Engine::Color VioletFace{0.36f, 0.26f, 0.70f, 1.0f};
    static constexpr Engine::Color RedFace{0.90f, 0.26f, 0.30f, 1.0f};

    // A modal of that size with its title along the top of the face; returns the face.
    static Engine::Ref<Engine::RectTransform> MakeModal(const std::string& name, const Engine::Ref<Engine::Transform>& root,
                                                        Engine::Vector2 size, const std::string& title);
    // The titled face of a menu panel of the modal width.
    static Engine::Ref<Engine::RectTransform> MakePanelFace(const std::string& name, const Engine::Ref<Engine::Transform>& root,
                                                            float height, const std::string& title);
    // Ends a panel once its face is filled: sets the modal root, hidden until the menu shows it, and, when
    // the panel has no close button of its own, makes a ✕ in the corner, last so that it draws over the
    // content.
    static void FinishPanel(const Engine::Ref<Engine::RectTransform>& face, Engine::Ref<Engine::GameObject>& modal,
                            Engine::Ref<Engine::Button>& close);
    // A round ✕ in the face's upper-right corner.
    static Engine::Ref<Engine::Button> MakeCloseButton(const Engine::Ref<Engine::RectTransform>& face);
    // A round "i" in the face's upper-left corner, the twin of the close button.
    static Engine::Ref<Engine::Button> MakeInfoButton(const Engine::Ref<Engine::RectTransform>& face);
    // A glossy rounded button pinned to the anchor, with a bold label.
    static LabelledButton MakeButton(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                     Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size, Engine::Color face,
                                     const std::string& text, Engine::Color ink, int fontSize);
    // A turning ring of gold dots with a caption under it, centred on the position; a "please wait" sign.
    static Engine::Ref<Engine::RectTransform> MakeSpinner(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                          Engine::Vector2 position, const std::string& caption);
    // Wrapped text in a box pinned to the anchor.
    static Engine::Ref<Engine::Text> MakeBody(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                              Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                              const std::string& text, int fontSize, Engine::Color color);
};

} // namespace Kelvaro::Scenes
