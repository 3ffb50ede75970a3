#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Base/Rect.h"
#include "Engine/Render/Quad.h"
#include "Engine/Render/Renderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/GuiEventType.h"
#include "Engine/UI/GuiStyle.h"
#include "Engine/Base/Vector2.h"

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {

class DebugGuiBehaviour;

// The immediate-mode debug GUI, drawn over everything. Rectangles are screen pixels with the origin at the
// top-left corner and y growing downward. Each frame runs a pass per pointer press and release, then a
// layout pass and a repaint pass; only the repaint pass draws.
class DebugGui {
public:
    // Tint of everything drawn after it is set.
    static inline Color color = Color::White();

    static GuiStyle LabelStyle();
    static void Label(const Rect& position, std::string_view text, const GuiStyle& style);
    // True in the pass of a release inside the button when the press began inside it too.
    static bool Button(const Rect& position, std::string_view text, const GuiStyle& style);
    // A translucent panel with an optional centred caption.
    static void Box(const Rect& position, std::string_view text = {});
    static void DrawTexture(const Rect& position, const std::shared_ptr<const Texture>& texture);
    static std::shared_ptr<const Texture> WhiteTexture();
    // Everything up to EndScrollView is placed in viewRect's coordinates, shifted by the scroll offset, and
    // cut to the viewport. Returns the offset, clamped to the content.
    static Vector2 BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect);
    static void EndScrollView();

    static GuiEventType CurrentEvent() { return _event; }

    // True when the last repaint pass drew a box, texture or button over the screen point (y up from
    // the bottom): the debug GUI lies over every canvas, so a pointer there is its own.
    static bool Covers(Vector2 screenPoint);

    // Window layer: a press or release of the primary pointer at a screen point (y up from the bottom).
    static void QueuePointer(GuiEventType type, Vector2 screenPoint);
    // Frame loop: runs the passes of every debug-GUI component; the repaint pass collects what to draw.
    static void RunPasses();
    static void Draw(Renderer& renderer);
    static void Register(DebugGuiBehaviour& behaviour);
    static void Reset();

private:
    struct ScrollFrame {
        Rect viewport;
        Vector2 origin;
    };
    struct QueuedPointer {
        GuiEventType type;
        Vector2 guiPoint;
    };

    static Rect Place(const Rect& position);
    static bool Visible(const Rect& placed);
    static void PushQuad(const Rect& placed, Color tint, const std::shared_ptr<const Texture>& texture);
    // Keeps the part of a placed background that shows, for Covers.
    static void Cover(const Rect& placed);
    static void DrawText(const Rect& placed, std::string_view text, const GuiStyle& style);
    static void RunPass(GuiEventType type);

    static inline GuiEventType _event = GuiEventType::Repaint;
    static inline Vector2 _pointer;
    static inline Vector2 _pressPoint{-1.0f, -1.0f};
    static inline std::vector<ScrollFrame> _scrolls;
    static inline std::vector<QueuedPointer> _queued;
    static inline std::vector<Quad> _quads;
    static inline std::vector<Rect> _covered;
    static inline int _screenHeight = 0;
};

} // namespace Engine
