#pragma once

#include "Core/ShapeDefinition.h"
#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Events/IBeginDragHandler.h"
#include "Engine/Events/IDragHandler.h"
#include "Engine/Events/IEndDragHandler.h"
#include "Engine/Events/IPointerClickHandler.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Camera.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Base/Vector2.h"
#include "UI/ShapeFace.h"

#include <functional>

namespace Kelvaro::Gameplay {

// One reel of the slot rack: its shape face fitted to the reel, its display state, the spin-and-land
// and pop-in animations, and the tap and the drag (with a lifted ghost) that start a placement.
class ReelView : public Engine::Component,
                 public Engine::IPointerClickHandler,
                 public Engine::IBeginDragHandler,
                 public Engine::IDragHandler,
                 public Engine::IEndDragHandler {
public:
    enum class State { Empty = 0, Live = 1, Selected = 2, Placed = 3, Held = 4 };
    using TapHandler = std::function<void(int reelIdx)>;

    // --- Set in the scene ---
    Engine::Ref<Engine::Image> background;
    Engine::Ref<Engine::RectTransform> shapeContainer;
    Engine::Ref<Engine::Image> border;
    Engine::Ref<Engine::GameObject> placedCheck;
    Engine::Ref<Engine::GameObject> heldLock;
    Engine::Ref<Engine::CanvasGroup> canvasGroup;
    Engine::Ref<Engine::GameObject> usedOverlay;

    static constexpr Engine::Color ColorBg{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr Engine::Color ColorBorderOff{0.0f, 0.0f, 0.0f, 0.0f};
    static constexpr Engine::Color ColorBorderPick = Engine::Color::FromBytes(255, 209, 74);
    static constexpr Engine::Color ColorBorderHeld = Engine::Color::FromBytes(255, 215, 0);
    static constexpr float DragLiftMaxPx = 450.0f;
    static constexpr float DragLiftMinPx = 280.0f;
    // The box a face must fit (the reel's window less a margin), its cell gap and its largest cell, in
    // canvas units.
    static constexpr float FaceBoxWidth = 232.0f;
    static constexpr float FaceBoxHeight = 162.0f;
    static constexpr float FaceSpacing = 3.0f;
    static constexpr float FaceMaxCell = 45.0f;
    static constexpr float GhostCellSize = 108.0f;
    static constexpr float GhostSpacing = 4.0f;
    static constexpr const char* GhostName = "DragGhost";

    int ReelIndex() const { return _reelIdx; }
    State CurrentState() const { return _state; }
    void Init(int idx, TapHandler onTap);
    void EnablePopInOnce();
    void SetFace(const Core::ShapePtr& def);
    void SetState(State state);
    // Cycles random faces for about `duration` seconds, then lands on `final` with a bounce. Not started.
    Engine::Routine PlayLandAnimation(Core::ShapePtr final, float duration);

    // The largest cell size with which this shape fits the face box.
    static float FaceCellSize(const Core::ShapePtr& def);
    // The one square size of every reel: the size with which the game's most demanding shape fits, so a
    // piece's squares read the same on every reel and beside any other piece. Without game data, the
    // shape's own.
    static float RackCellSize(const Core::ShapePtr& def);
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

private:
    // How far above the finger the ghost and the drag points sit, in screen pixels: the lift of the
    // reference portrait screen scaled with the canvas, so it is the same share of any window.
    float DragLiftFor(Engine::Vector2 screenPos) const;
    Engine::Vector2 LiftedPos(Engine::Vector2 screenPos) const;
    static Engine::Routine LandCo(Engine::Ref<ReelView> self, Core::ShapePtr final, float duration);
    Engine::Routine PopInCo();
    Engine::Routine ClearDragFlagAfterFrame();
    static Core::ShapePtr PickRandomForAnimation();
    Core::ShapePtr DraggableShape() const;
    void EnsureCanvasRefs();
    Engine::Ref<Engine::GameObject> BuildGhost(const Core::ShapePtr& def);
    void UpdateGhostPosition(Engine::Vector2 screenPos);

    int _reelIdx = 0;
    UI::ShapeFace _face;
    TapHandler _onTap;
    State _state = State::Empty;
    Engine::Ref<Engine::GameObject> _ghost;
    Engine::Ref<Engine::RectTransform> _ghostRt;
    Engine::Ref<Engine::Canvas> _rootCanvas;
    Engine::Ref<Engine::Camera> _uiCamera;
    Core::ShapePtr _draggingDef;
    bool _popInOnNextFace = false;
    Engine::Tween _popInTween;
    bool _wasDragging = false;
};

} // namespace Kelvaro::Gameplay
