#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/UI/TextAnchor.h"
#include "Engine/Base/Vector2.h"

#include <memory>
#include <string>

namespace Engine {
class Button;
class GameObject;
class Image;
class Outline;
class RectTransform;
class Text;
class Transform;
}

namespace Kelvaro::Scenes {

// Small builders the scene layouts share: rectangles pinned to a point of their parent, stretched
// rectangles, plain and rounded images, and labels.
class LayoutKit {
public:
    struct LabelledButton {
        Engine::Ref<Engine::Button> button;
        Engine::Ref<Engine::Text> label;
    };

    // How a glossy button is drawn: its corners and the white shine across its upper part.
    struct GlossStyle {
        float cornerRadius;
        // From each end of the button to the shine's; the label keeps as far in.
        float shineInset;
        // From the button's top edge down to the shine.
        float shineDrop;
        float shineAlpha;
    };

    // Anchor points of a parent rectangle.
    static constexpr Engine::Vector2 TopLeft{0.0f, 1.0f};
    static constexpr Engine::Vector2 TopCentre{0.5f, 1.0f};
    static constexpr Engine::Vector2 TopRight{1.0f, 1.0f};
    static constexpr Engine::Vector2 MiddleLeft{0.0f, 0.5f};
    static constexpr Engine::Vector2 Centre{0.5f, 0.5f};
    static constexpr Engine::Vector2 MiddleRight{1.0f, 0.5f};
    static constexpr Engine::Vector2 BottomLeft{0.0f, 0.0f};
    static constexpr Engine::Vector2 BottomCentre{0.5f, 0.0f};
    static constexpr Engine::Vector2 BottomRight{1.0f, 0.0f};

    // The text colours every overlay shares: outline ink, captions and gold highlights.
    static constexpr Engine::Color InkColor{0.03f, 0.01f, 0.08f, 0.9f};
    static constexpr Engine::Color SoftText{0.80f, 0.76f, 0.96f, 1.0f};
    static constexpr Engine::Color GoldText{1.0f, 0.84f, 0.30f, 1.0f};
    // Readout plates: a dark face inside a faint violet rim.
    static constexpr Engine::Color PlateFace{0.10f, 0.07f, 0.23f, 0.92f};
    static constexpr Engine::Color PlateRim{0.55f, 0.42f, 1.0f, 0.35f};
    // The currencies' colours, the same on every screen: coins (with their rim), gems and tokens.
    static constexpr Engine::Color CoinColor{1.0f, 0.78f, 0.18f, 1.0f};
    static constexpr Engine::Color CoinRimColor{0.78f, 0.48f, 0.05f, 1.0f};
    static constexpr Engine::Color GemColor{0.35f, 0.92f, 1.0f, 1.0f};
    static constexpr Engine::Color TokenColor{0.74f, 0.44f, 1.0f, 1.0f};
    // The near-black well that reel windows and input fields are sunk into.
    static constexpr Engine::Color WellFace{0.06f, 0.04f, 0.14f, 1.0f};
    // Button faces with the ink of their labels, on the menu and in play: green goes on, orange acts.
    static constexpr Engine::Color GreenFace{0.30f, 0.85f, 0.40f, 1.0f};
    static constexpr Engine::Color GreenInk{0.05f, 0.20f, 0.06f, 1.0f};
    static constexpr Engine::Color OrangeFace{1.0f, 0.62f, 0.12f, 1.0f};
    static constexpr Engine::Color OrangeInk{0.25f, 0.08f, 0.02f, 1.0f};
    // The face of a row or chip laid on a modal.
    static constexpr Engine::Color RowFace{0.07f, 0.05f, 0.18f, 1.0f};
    // Modal colours: the dimmed backing, the gold rim and the violet face.
    static constexpr Engine::Color ModalBacking{0.01f, 0.0f, 0.05f, 0.78f};
    static constexpr Engine::Color ModalRim{1.0f, 0.80f, 0.30f, 1.0f};
    static constexpr Engine::Color ModalFace{0.12f, 0.08f, 0.27f, 1.0f};

    static Engine::Ref<Engine::RectTransform> MakeRect(const std::string& name, const Engine::Ref<Engine::Transform>& parent);
    // Anchored to one point of the parent with the pivot on that point.
    static void Pin(const Engine::Ref<Engine::RectTransform>& rect, Engine::Vector2 anchor, Engine::Vector2 position,
                    Engine::Vector2 size);
    static void StretchOver(const Engine::Ref<Engine::RectTransform>& rect, float inset = 0.0f);
    // Covers a band of the parent from one anchor to the other.
    static void Band(const Engine::Ref<Engine::RectTransform>& rect, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax);
    // The dark violet gradient behind a whole screen.
    static void MakeBackdrop(const Engine::Ref<Engine::Transform>& canvas);
    // A modal: a full-screen backing named `name` that takes every tap, over it a gold-rimmed child
    // "Panel" of that size (the part the entrance animation punches), and inside it the face, returned.
    static Engine::Ref<Engine::RectTransform> MakeModal(const std::string& name, const Engine::Ref<Engine::Transform>& root,
                                                        Engine::Vector2 size);
    // The backing of a face made by MakeModal: the object that showing and hiding the modal switches.
    static Engine::Ref<Engine::GameObject> ModalRoot(const Engine::Ref<Engine::RectTransform>& face);
    static Engine::Ref<Engine::Image> MakeImage(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                std::shared_ptr<const Engine::Sprite> sprite, Engine::Color color,
                                                bool catchesPointer = false);
    // A rounded panel of that size pinned to the anchor.
    static Engine::Ref<Engine::Image> MakePanel(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                                float radius, Engine::Color color, bool catchesPointer = false);
    // A dark plate with a faint rim and fully rounded ends, the look of every readout.
    static Engine::Ref<Engine::Image> MakePlate(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                                Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
    // A round badge of that diameter with a symbol, at the left end of a plate.
    static void MakeBadge(const Engine::Ref<Engine::Transform>& plate, float size, const std::string& symbol,
                          Engine::Color color, Engine::Color ink);
    // A rounded button pinned to the anchor, with a shine and a bold label that shrinks to stay on one line.
    static LabelledButton MakeGlossyButton(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                           Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size,
                                           Engine::Color face, const GlossStyle& gloss, const std::string& text,
                                           Engine::Color ink, int fontSize);
    // A bold label stretched over its parent.
    static Engine::Ref<Engine::Text> MakeLabel(const std::string& name, const Engine::Ref<Engine::Transform>& parent,
                                               const std::string& text, int fontSize, Engine::Color color,
                                               Engine::TextAnchor alignment = Engine::TextAnchor::MiddleCenter);
    // The look of every layout label: bold, one line that may run past its box, no pointer input.
    static void StyleLabel(const Engine::Ref<Engine::Text>& label, int fontSize, Engine::Color color,
                           Engine::TextAnchor alignment);
    // A dark rim around a label, so it reads over any backdrop.
    static Engine::Ref<Engine::Outline> AddOutline(const Engine::Ref<Engine::Text>& label, Engine::Color color, float distance);
    // Keeps the label on one line, shrinking it from its font size down to minSize to fit its rectangle.
    static void FitOnOneLine(const Engine::Ref<Engine::Text>& label, int minSize);
};

} // namespace Kelvaro::Scenes
