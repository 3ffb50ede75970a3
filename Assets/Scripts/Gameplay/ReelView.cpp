/*
 * Draws one reel of the rack and turns pointer input on it into taps and drags. The rack drives
 * the look through SetFace and SetState and runs the landing animation, which cycles random faces
 * before the target. A drag builds a ghost on the root canvas, moves it with the pointer, and
 * reports the same lifted point to the manager for the preview and the drop. The reel does not
 * change the tray itself; it passes its index and the point to the manager.
 */
#include "Gameplay/ReelView.h"

#include "Engine/Loop/Screen.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/Routines/WaitForNextFrame.h"
#include "Engine/Routines/WaitForSeconds.h"
#include "Gameplay/GameManager.h"
#include "UI/ShapeRenderer.h"

#include <algorithm>
#include <utility>

namespace Kelvaro::Gameplay {

namespace {

constexpr float SelectedScale = 1.04f;
constexpr float PopInStartScale = 0.4f;
constexpr float PopInSeconds = 0.18f;
constexpr float PopInOvershoot = 1.6f;
// Slightly longer than the 0.18 s tween, so the routine outlasts it.
constexpr float PopInWaitSeconds = 0.2f;
constexpr float LandStepFirst = 0.04f;
constexpr float LandStepLast = 0.18f;
constexpr float LandBounceUp = 1.1f;
constexpr float LandBounceDown = 0.96f;
constexpr float LandBounceUpSeconds = 0.05f;
constexpr float LandBounceDownSeconds = 0.04f;
constexpr float GhostSize = 460.0f;
constexpr float GhostAlpha = 0.92f;
constexpr float GhostAlphaOverPreview = 0.5f;
constexpr float GhostStartScale = 0.42f;
constexpr float GhostPopSeconds = 0.16f;
constexpr float GhostOvershoot = 1.4f;
// Share of the screen height over which the lift grows from its smallest to its largest.
constexpr float LiftRampHeight = 0.12f;

// The clamp keeps the result between a and b: 0.04 to 0.18 at k = 0.5 gives 0.11, and k above 1
// still gives 0.18.
float Lerp(float a, float b, float k)
{
    return a + (b - a) * std::clamp(k, 0.0f, 1.0f);
}

void ShowIfPresent(const Engine::Ref<Engine::GameObject>& object, bool shown)
{
    if (object) {
        object->SetActive(shown);
    }
}

} // namespace

void ReelView::Init(int idx, TapHandler onTap)
{
    _reelIdx = idx;
    _onTap = std::move(onTap);
    if (background) {
        background->color = ColorBg;
    }
    SetFace(nullptr);
    SetState(State::Empty);
}

void ReelView::EnablePopInOnce()
{
    _popInOnNextFace = true;
}

// The largest cell, up to FaceMaxCell, with which the shape fits the face box. A row of w cells
// has w - 1 gaps, so three columns get (FaceBoxWidth - 2 * FaceSpacing) / 3; the tighter of width
// and height wins.
float ReelView::FaceCellSize(const Core::ShapePtr& def)
{
    float cellSize = FaceMaxCell;
    if (!def || def->Cells.empty()) {
        return cellSize;
    }
    const Core::Int2 bounds = def->Bounds();
    const float w = static_cast<float>(bounds.x);
    const float h = static_cast<float>(bounds.y);
    if (bounds.x > 0) {
        cellSize = std::min(cellSize, (FaceBoxWidth - (w - 1.0f) * FaceSpacing) / w);
    }
    if (bounds.y > 0) {
        cellSize = std::min(cellSize, (FaceBoxHeight - (h - 1.0f) * FaceSpacing) / h);
    }
    return cellSize;
}

// Takes the smallest fit over all shapes in the game data, so cells look equally big on each reel
// and do not jump in size when the face changes. Without data the shape's own fit is used.
float ReelView::RackCellSize(const Core::ShapePtr& def)
{
    float size = FaceCellSize(def);
    const Engine::Ref<GameManager> gm = GameManager::Instance();
    if (gm && gm->Data()) {
        for (const Core::ShapePtr& shape : gm->Data()->Shapes) {
            size = std::min(size, FaceCellSize(shape));
        }
    }
    return size;
}

// A pop-in armed earlier is used up only by a real face on an active reel; with a null face or an
// inactive object it stays armed for a later call.
void ReelView::SetFace(const Core::ShapePtr& def)
{
    _face.Show(shapeContainer, def, RackCellSize(def), FaceSpacing);
    if (_popInOnNextFace && def && GetGameObject()->ActiveInHierarchy()) {
        _popInOnNextFace = false;
        StartRoutine(PopInCo());
    }
}

// Also resets the scale to its resting value, 1.04 when selected and 1 otherwise, so a call during
// a scale animation overwrites that frame's scale.
void ReelView::SetState(State state)
{
    _state = state;
    if (border) {
        border->color = state == State::Selected ? ColorBorderPick
                        : state == State::Held   ? ColorBorderHeld
                                                 : ColorBorderOff;
    }
    ShowIfPresent(placedCheck, state == State::Placed);
    ShowIfPresent(heldLock, state == State::Held);
    if (canvasGroup) {
        canvasGroup->alpha = 1.0f;
    }
    ShowIfPresent(usedOverlay, state == State::Placed);
    if (Engine::Ref<Engine::RectTransform> rect = Engine::RefCast<Engine::RectTransform>(GetTransform())) {
        const float scale = state == State::Selected ? SelectedScale : 1.0f;
        rect->SetLocalScale({scale, scale, scale});
    }
}

Engine::Routine ReelView::PopInCo()
{
    Engine::Ref<Engine::RectTransform> rect = Engine::RefCast<Engine::RectTransform>(GetTransform());
    if (!rect) {
        co_return;
    }
    // Stops an earlier pop-in, so two tweens do not drive the same scale.
    _popInTween.Kill(false);
    rect->SetLocalScale({PopInStartScale, PopInStartScale, PopInStartScale});
    // The rack sets the state (and with it the resting scale) after the face, and may sync again
    // within the frame: the pop-in starts from its own scale whatever was set before its first update.
    _popInTween = Engine::Tweens::ScaleFrom(rect, PopInStartScale, 1.0f, PopInSeconds)
                      .SetEase(Engine::Ease::OutBack, PopInOvershoot);
    co_await Engine::WaitForSeconds(PopInWaitSeconds);
}

Engine::Routine ReelView::PlayLandAnimation(Core::ShapePtr final, float duration)
{
    return LandCo(this, std::move(final), duration);
}

// Runs on the rack's object, so the reel itself may be gone at any wait.
Engine::Routine ReelView::LandCo(Engine::Ref<ReelView> self, Core::ShapePtr final, float duration)
{
    // Without a duration the target shows at once, with no cycling and no bounce.
    if (duration <= 0.0f) {
        self->SetFace(final);
        co_return;
    }
    // Sums the requested steps, not the frame time, so the number of faces depends on duration alone.
    for (float t = 0.0f; t < duration;) {
        // Steps lengthen as t grows, which slows the reel down. A duration of 0.3 gives steps of
        // about 0.04, 0.059, 0.086 and 0.126: four random faces, then the target after about 0.31
        // s.
        self->SetFace(PickRandomForAnimation());
        const float step = Lerp(LandStepFirst, LandStepLast, t / duration);
        co_await Engine::WaitForSeconds(step);
        if (!self) {
            co_return;
        }
        t += step;
    }
    self->SetFace(final);
    Engine::Ref<Engine::RectTransform> rect = Engine::RefCast<Engine::RectTransform>(self->GetTransform());
    if (!rect) {
        co_return;
    }
    // The bounce is relative to the scale found here and ends on it: from 1 it goes to 1.1, then
    // 0.96, then back to 1.
    const Engine::Vector3 orig = rect->LocalScale();
    rect->SetLocalScale(orig * LandBounceUp);
    co_await Engine::WaitForSeconds(LandBounceUpSeconds);
    if (!rect) {
        co_return;
    }
    rect->SetLocalScale(orig * LandBounceDown);
    co_await Engine::WaitForSeconds(LandBounceDownSeconds);
    if (rect) {
        rect->SetLocalScale(orig);
    }
}

// Cycling faces come from PickNormal, while the spin's targets are drawn with PickAny. Without a
// manager or pool the result is null, which shows as a blank face.
Core::ShapePtr ReelView::PickRandomForAnimation()
{
    Engine::Ref<GameManager> gm = GameManager::Instance();
    if (!gm || !gm->Pool()) {
        return nullptr;
    }
    return gm->Pool()->PickNormal();
}

// Raises the piece above the finger, less so near the bottom edge. On a screen 1000 high, y = 60
// gives k = 0.5, halfway between the smallest and largest lift, and from y = 120 up the lift is
// the largest. The canvas scale turns it into screen pixels; the floor of 1 avoids dividing by
// zero.
float ReelView::DragLiftFor(Engine::Vector2 screenPos) const
{
    const float height = std::max(1.0f, static_cast<float>(Engine::Screen::Height()));
    const float yn = std::clamp(screenPos.y / height, 0.0f, 1.0f);
    const float k = std::clamp(yn / LiftRampHeight, 0.0f, 1.0f);
    const float canvasScale = _rootCanvas ? _rootCanvas->ScaleFactor() : 1.0f;
    return Lerp(DragLiftMinPx, DragLiftMaxPx, k) * canvasScale;
}

Engine::Vector2 ReelView::LiftedPos(Engine::Vector2 screenPos) const
{
    return screenPos + Engine::Vector2{0.0f, DragLiftFor(screenPos)};
}

// Releasing a drag over the reel can also raise a click, which must not count as a tap.
void ReelView::OnPointerClick(Engine::PointerEventData&)
{
    if (_wasDragging) {
        return;
    }
    if (_onTap) {
        _onTap(_reelIdx);
    }
}

// The shape of this reel's tray piece when a drag may start now; none refuses the drag.
Core::ShapePtr ReelView::DraggableShape() const
{
    Engine::Ref<GameManager> gm = GameManager::Instance();
    if (!gm || !gm->State() || gm->Busy()) {
        return nullptr;
    }
    // Checked before the index is used on the three tray slots.
    if (_reelIdx < 0 || _reelIdx > 2) {
        return nullptr;
    }
    const Core::PiecePtr& piece = gm->State()->Pieces[static_cast<std::size_t>(_reelIdx)];
    if (!piece || !gm->Data()) {
        return nullptr;
    }
    return gm->Data()->GetShape(piece->ShapeId);
}

// A refused drag leaves the drag flag unset, so the same press can still count as a tap.
void ReelView::OnBeginDrag(Engine::PointerEventData& eventData)
{
    _draggingDef = DraggableShape();
    if (!_draggingDef) {
        return;
    }
    _wasDragging = true;
    // Comes before the ghost and the lift: the ghost is parented to the canvas found here, and the
    // lift uses its scale factor.
    EnsureCanvasRefs();
    _ghost = BuildGhost(_draggingDef);
    UpdateGhostPosition(LiftedPos(eventData.position));
    if (_ghost) {
        Engine::Ref<Engine::Transform> ghostTransform = _ghost->GetTransform();
        ghostTransform->SetLocalScale({GhostStartScale, GhostStartScale, GhostStartScale});
        Engine::Tweens::Scale(ghostTransform, 1.0f, GhostPopSeconds).SetEase(Engine::Ease::OutBack, GhostOvershoot);
    }
    GameManager::Instance()->BeginDragFromReel(_reelIdx);
}

// The root canvas is looked up once and kept, while the camera is read again at each drag. An
// overlay canvas has no camera, and the screen-to-canvas conversion expects a null one for it.
void ReelView::EnsureCanvasRefs()
{
    if (!_rootCanvas) {
        if (Engine::Ref<Engine::Canvas> nearest = Engine::Canvas::NearestCanvas(GetGameObject())) {
            _rootCanvas = nearest->RootCanvas();
        }
    }
    _uiCamera = _rootCanvas && _rootCanvas->renderMode != Engine::RenderMode::ScreenSpaceOverlay
                    ? _rootCanvas->worldCamera
                    : Engine::Ref<Engine::Camera>();
}

Engine::Ref<Engine::GameObject> ReelView::BuildGhost(const Core::ShapePtr& def)
{
    Engine::Ref<Engine::GameObject> ghost = Engine::GameObject::Create(GhostName);
    Engine::Ref<Engine::RectTransform> rect = ghost->AddComponent<Engine::RectTransform>();
    Engine::Ref<Engine::CanvasGroup> group = ghost->AddComponent<Engine::CanvasGroup>();
    if (_rootCanvas) {
        rect->SetParent(_rootCanvas->GetTransform(), false);
    }
    // Only after the parenting, so that the ghost becomes the canvas's last child and draws over
    // its siblings.
    rect->SetAsLastSibling();
    rect->SetSizeDelta({GhostSize, GhostSize});
    group->alpha = GhostAlpha;
    // The ghost sits near the pointer and would otherwise catch the raycasts meant for what lies
    // beneath it.
    group->blocksRaycasts = false;
    group->interactable = false;
    UI::ShapeRenderer::Render(rect, def, GhostCellSize, GhostSpacing);
    _ghostRt = rect;
    return ghost;
}

// The point arrives in screen pixels and is converted to the root canvas's local space, where the
// ghost is anchored.
void ReelView::UpdateGhostPosition(Engine::Vector2 screenPos)
{
    if (!_ghostRt || !_rootCanvas) {
        return;
    }
    Engine::Ref<Engine::RectTransform> canvasRect = Engine::RefCast<Engine::RectTransform>(_rootCanvas->GetTransform());
    Engine::Vector2 local;
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(canvasRect, screenPos, _uiCamera, local);
    _ghostRt->SetAnchoredPosition(local);
}

void ReelView::OnDrag(Engine::PointerEventData& eventData)
{
    // No ghost means that the drag was refused at its start, so there is nothing to preview.
    if (!_ghost) {
        return;
    }
    const Engine::Vector2 lifted = LiftedPos(eventData.position);
    UpdateGhostPosition(lifted);
    Engine::Ref<GameManager> gm = GameManager::Instance();
    const bool previewing = gm && gm->OnDragOverScreenPoint(lifted, _uiCamera);
    // Over a landing preview the ghost lets the preview's tint and line pulses show through.
    if (Engine::Ref<Engine::CanvasGroup> group = _ghost->GetComponent<Engine::CanvasGroup>()) {
        group->alpha = previewing ? GhostAlphaOverPreview : GhostAlpha;
    }
}

// The drop uses the same lift as the preview, so the piece is aimed at where the ghost was drawn
// and not at the finger.
void ReelView::OnEndDrag(Engine::PointerEventData& eventData)
{
    Engine::Ref<GameManager> gm = GameManager::Instance();
    if (_ghost) {
        Engine::Object::Destroy(_ghost);
        _ghost = {};
    }
    _draggingDef = nullptr;
    if (gm) {
        gm->EndDragAtScreenPoint(_reelIdx, LiftedPos(eventData.position), _uiCamera);
    }
    // The flag outlives this call by a frame, so a click raised for the same release is ignored
    // whether it comes before or after the drag's end.
    StartRoutine(ClearDragFlagAfterFrame());
}

Engine::Routine ReelView::ClearDragFlagAfterFrame()
{
    co_await Engine::WaitForNextFrame();
    _wasDragging = false;
}

} // namespace Kelvaro::Gameplay
