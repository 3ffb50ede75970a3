/*
 * Runs the debug GUI components in passes and collects the quads that Draw later hands to the
 * renderer. Pointer events wait in a queue until RunPasses replays each as its own pass, followed
 * by layout and repaint. Widgets called from OnGUI read shared static state (event, pointer, press
 * point, scroll stack, colour), so their answers mean something only inside a pass. GUI rectangles
 * run y downward while quads and incoming pointers run y upward, so y is flipped once on the way
 * in and once on the way out.
 */
#include "Engine/UI/DebugGui.h"

#include "Engine/Base/Log.h"
#include "Engine/Render/FontLibrary.h"
#include "Engine/Render/QuadClip.h"
#include "Engine/Loop/Screen.h"
#include "Engine/UI/DebugGuiBehaviour.h"

#include <algorithm>
#include <cmath>
#include <exception>

namespace Engine {

namespace {

constexpr Color BoxColor(0.0f, 0.0f, 0.0f, 0.5f);
constexpr Color ButtonColor(0.25f, 0.25f, 0.3f, 0.85f);

// Built on first use, so registration doesn't depend on the order in which statics are
// initialised.
std::vector<Ref<DebugGuiBehaviour>>& Behaviours()
{
    static std::vector<Ref<DebugGuiBehaviour>> behaviours;
    return behaviours;
}

// The far edges are excluded, so for neighbours spanning 0..10 and 10..20 a point at 10 hits just
// the second.
bool Inside(const Rect& rect, Vector2 point)
{
    return point.x >= rect.XMin() && point.x < rect.XMax() && point.y >= rect.YMin() && point.y < rect.YMax();
}

bool Overlaps(const Rect& a, const Rect& b)
{
    return a.XMin() < b.XMax() && b.XMin() < a.XMax() && a.YMin() < b.YMax() && b.YMin() < a.YMax();
}

} // namespace

GuiStyle DebugGui::LabelStyle()
{
    return GuiStyle{};
}

Rect DebugGui::Place(const Rect& position)
{
    // The innermost origin is enough for nested views, because BeginScrollView passes its own
    // position through here before pushing.
    const Vector2 origin = _scrolls.empty() ? Vector2() : _scrolls.back().origin;
    return {position.x + origin.x, position.y + origin.y, position.width, position.height};
}

bool DebugGui::Visible(const Rect& placed)
{
    return _scrolls.empty() || Overlaps(placed, _scrolls.back().viewport);
}

void DebugGui::PushQuad(const Rect& placed, Color tint, const std::shared_ptr<const Texture>& texture)
{
    // The same OnGUI code runs in every pass, so widgets call this unconditionally and the event
    // is tested here.
    if (_event != GuiEventType::Repaint || !Visible(placed)) {
        return;
    }
    const float height = static_cast<float>(_screenHeight);
    Quad quad;
    // Corners go bottom-left, top-left, top-right, bottom-right in y-up pixels. On a 600 pixel
    // screen a rectangle at y 10 with height 20 spans 570 to 590.
    quad.corners = {Vector2(placed.XMin(), height - placed.YMax()), Vector2(placed.XMin(), height - placed.YMin()),
                    Vector2(placed.XMax(), height - placed.YMin()), Vector2(placed.XMax(), height - placed.YMax())};
    quad.color = tint;
    quad.texture = texture;
    if (!_scrolls.empty()) {
        const Rect& view = _scrolls.back().viewport;
        // The viewport is flipped as well, since the quad is already y-up at this point.
        if (!QuadClip::ClipTo(quad, Rect(view.x, height - view.YMax(), view.width, view.height))) {
            return;
        }
    }
    _quads.push_back(std::move(quad));
}

void DebugGui::Cover(const Rect& placed)
{
    if (_event != GuiEventType::Repaint || !Visible(placed)) {
        return;
    }
    if (_scrolls.empty()) {
        _covered.push_back(placed);
        return;
    }
    // Only the part inside the viewport is kept, so the scrolled-out part of a widget doesn't
    // claim the pointer. Visible has already ruled out rectangles that miss the viewport.
    const Rect& view = _scrolls.back().viewport;
    const float left = std::max(placed.XMin(), view.XMin());
    const float top = std::max(placed.YMin(), view.YMin());
    _covered.emplace_back(left, top, std::min(placed.XMax(), view.XMax()) - left, std::min(placed.YMax(), view.YMax()) - top);
}

bool DebugGui::Covers(Vector2 screenPoint)
{
    const Vector2 guiPoint(screenPoint.x, static_cast<float>(Screen::Height()) - screenPoint.y);
    return std::any_of(_covered.begin(), _covered.end(), [&](const Rect& rect) { return Inside(rect, guiPoint); });
}

void DebugGui::DrawText(const Rect& placed, std::string_view text, const GuiStyle& style)
{
    if (_event != GuiEventType::Repaint || text.empty() || !Visible(placed)) {
        return;
    }
    const TextLayout layout = style.Layout(text, placed.width);
    const Color tint = style.textColor * color;
    // Spare height is shared out by the alignment: a 20 pixel text in a 40 pixel rectangle at
    // fraction 0.5 starts 10 pixels down. Text taller than the rectangle makes the spare negative
    // and sticks out instead.
    float top = placed.y + (placed.height - layout.Height()) * VerticalFractionFromTop(style.alignment);
    for (const TextLayout::Line& line : layout.Lines()) {
        const float left = placed.x + (placed.width - line.width) * HorizontalFraction(style.alignment);
        for (const TextLayout::Piece& piece : line.pieces) {
            std::shared_ptr<const Texture> glyphs = FontLibrary::RenderRun(piece.run);
            if (glyphs) {
                // The ascent difference puts pieces of different sizes on one baseline: with a
                // line ascent of 12, a piece with ascent 9 starts 3 pixels lower.
                const Rect glyphRect(left + piece.x, top + line.ascent - piece.ascent, static_cast<float>(glyphs->Width()),
                                     static_cast<float>(glyphs->Height()));
                PushQuad(glyphRect, tint, glyphs);
            }
        }
        top += line.height;
    }
}

void DebugGui::Label(const Rect& position, std::string_view text, const GuiStyle& style)
{
    DrawText(Place(position), text, style);
}

bool DebugGui::Button(const Rect& position, std::string_view text, const GuiStyle& style)
{
    const Rect placed = Place(position);
    PushQuad(placed, ButtonColor * color, WhiteTexture());
    Cover(placed);
    DrawText(placed, text, style);
    // A button partly scrolled out of view still has its full rectangle, so the pointer must also
    // be inside the viewport.
    const bool inViewport = _scrolls.empty() || Inside(_scrolls.back().viewport, _pointer);
    // Both points are tested against the button's place in this pass, so dragging off before the
    // release, or onto it after pressing elsewhere, doesn't count as a click.
    return _event == GuiEventType::MouseUp && inViewport && Inside(placed, _pointer) && Inside(placed, _pressPoint);
}

void DebugGui::Box(const Rect& position, std::string_view text)
{
    const Rect placed = Place(position);
    PushQuad(placed, BoxColor * color, WhiteTexture());
    Cover(placed);
    GuiStyle centred;
    centred.alignment = TextAnchor::UpperCenter;
    DrawText(placed, text, centred);
}

void DebugGui::DrawTexture(const Rect& position, const std::shared_ptr<const Texture>& texture)
{
    if (texture) {
        const Rect placed = Place(position);
        PushQuad(placed, color, texture);
        Cover(placed);
    }
}

std::shared_ptr<const Texture> DebugGui::WhiteTexture()
{
    // One white pixel shared by all solid fills; the quad's colour supplies the tint.
    static const std::shared_ptr<const Texture> white = Texture::FromColors(1, 1, {Color::White()});
    return white;
}

Vector2 DebugGui::BeginScrollView(const Rect& position, Vector2 scrollPosition, const Rect& viewRect)
{
    const Rect viewport = Place(position);
    // Content smaller than the view gives a limit of 0, which also keeps the bounds of clamp in
    // order. Content 500 high in a view of 200 can scroll by 300, so an offset of 350 comes back
    // as 300.
    const Vector2 limit(std::max(0.0f, viewRect.width - position.width), std::max(0.0f, viewRect.height - position.height));
    const Vector2 scroll(std::clamp(scrollPosition.x, 0.0f, limit.x), std::clamp(scrollPosition.y, 0.0f, limit.y));
    _scrolls.push_back({viewport, Vector2(viewport.x + viewRect.x - scroll.x, viewport.y + viewRect.y - scroll.y)});
    return scroll;
}

void DebugGui::EndScrollView()
{
    // An unmatched call is logged and ignored, since popping an empty vector is undefined. The
    // opposite slip, a view left open, is cleared by RunPass before the next component.
    if (_scrolls.empty()) {
        Log::Error("[DebugGui] EndScrollView without BeginScrollView");
        return;
    }
    _scrolls.pop_back();
}

void DebugGui::QueuePointer(GuiEventType type, Vector2 screenPoint)
{
    // Without a display nothing runs the passes; keep only the latest presses instead of growing forever.
    constexpr std::size_t MaxQueued = 64;
    if (_queued.size() >= MaxQueued) {
        _queued.erase(_queued.begin());
    }
    _queued.push_back({type, Vector2(screenPoint.x, static_cast<float>(Screen::Height()) - screenPoint.y)});
}

void DebugGui::RunPass(GuiEventType type)
{
    _event = type;
    auto& behaviours = Behaviours();
    std::erase_if(behaviours, [](const Ref<DebugGuiBehaviour>& behaviour) { return !behaviour; });
    // OnGUI may create components, whose constructors append to the live list and could invalidate
    // its iterators, so the loop walks a copy. New ones join in the next pass. Handles are tested
    // again because an earlier OnGUI may have destroyed a later component.
    const std::vector<Ref<DebugGuiBehaviour>> snapshot = behaviours;
    for (const Ref<DebugGuiBehaviour>& behaviour : snapshot) {
        if (!behaviour || !behaviour->IsActiveAndEnabled()) {
            continue;
        }
        // Each component starts with a plain tint and no open scroll view, whatever the one before
        // it left behind, even by throwing.
        color = Color::White();
        _scrolls.clear();
        try {
            behaviour->OnGUI();
        } catch (const std::exception& error) {
            Log::Exception(error);
        }
    }
    _scrolls.clear();
    color = Color::White();
}

void DebugGui::RunPasses()
{
    _screenHeight = Screen::Height();
    _quads.clear();
    // Events are taken out first, so anything queued while the passes run waits for the next call.
    // The explicit clear is needed because a moved-from vector has no guaranteed contents.
    const std::vector<QueuedPointer> queued = std::move(_queued);
    _queued.clear();
    for (const QueuedPointer& pointer : queued) {
        _pointer = pointer.guiPoint;
        if (pointer.type == GuiEventType::MouseDown) {
            // The press point outlives this call, so a release several frames later can still
            // complete the click.
            _pressPoint = pointer.guiPoint;
        }
        RunPass(pointer.type);
        if (pointer.type == GuiEventType::MouseUp) {
            // Forgetting the press keeps a later release that has no press of its own from
            // clicking the same button.
            _pressPoint = {-1.0f, -1.0f};
        }
    }
    RunPass(GuiEventType::Layout);
    // Cleared only now, so during the pointer and layout passes Covers still answers from the
    // previous repaint.
    _covered.clear();
    RunPass(GuiEventType::Repaint);
}

void DebugGui::Draw(Renderer& renderer)
{
    // The quads stay in place, so drawing again before the next RunPasses repeats the same
    // picture.
    for (const Quad& quad : _quads) {
        renderer.Draw(quad);
    }
}

void DebugGui::Register(DebugGuiBehaviour& behaviour)
{
    Behaviours().emplace_back(&behaviour);
}

// Registrations are left alone; a component drops out in RunPass once its handle is empty.
void DebugGui::Reset()
{
    _queued.clear();
    _quads.clear();
    _covered.clear();
    _scrolls.clear();
    _pressPoint = {-1.0f, -1.0f};
}

} // namespace Engine
