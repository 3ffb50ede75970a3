/*
 * Declares the square that turns board data into images and pointer events into callbacks. The
 * board's owner calls Init once with the position and handlers, then pushes cells and previews in.
 * Painting, previews and animations share the same few images, so the private handles and the
 * frozen flag decide which of them may write at a given time.
 */
#pragma once

#include "Core/Piece.h"
#include "Core/PowerType.h"
#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Events/IPointerClickHandler.h"
#include "Engine/Events/IPointerEnterHandler.h"
#include "Engine/Events/IPointerExitHandler.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Routines/RoutineHandle.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Kelvaro::Gameplay {

// One board square: paints the board's cell (or the empty square), shows the placement and clear
// previews, plays the place bounce and the clear flash, and reports taps and hovers with its own
// column and row.
class CellView : public Engine::Component,
                 public Engine::IPointerClickHandler,
                 public Engine::IPointerEnterHandler,
                 public Engine::IPointerExitHandler {
public:
    using CellHandler = std::function<void(int x, int y)>;

    // --- Set in the scene ---
    Engine::Ref<Engine::Image> background;
    // Drawn for both the placement tint and the clear pulse, so one replaces the other.
    Engine::Ref<Engine::Image> preview;
    // The icon and the letter below are alternatives; painting a power cell shows at most one of
    // them on purpose.
    Engine::Ref<Engine::Image> powerIcon;
    Engine::Ref<Engine::Text> powerIconText;
    // Both overlays are optional, and a missing one is skipped.
    Engine::Ref<Engine::GameObject> highlightOverlay;
    Engine::Ref<Engine::GameObject> shadowOverlay;
    // Icons shown over the tinted background, used when the matching square sprite further down is
    // not set.
    std::shared_ptr<const Engine::Sprite> spriteBomb;
    std::shared_ptr<const Engine::Sprite> spriteGold;
    std::shared_ptr<const Engine::Sprite> spriteRainbow;
    std::shared_ptr<const Engine::Sprite> spriteZap;
    // Full pictures of a power square. When set, they replace both the tint and the icon.
    std::shared_ptr<const Engine::Sprite> squareBomb;
    std::shared_ptr<const Engine::Sprite> squareGold;
    std::shared_ptr<const Engine::Sprite> squareRainbow;
    std::shared_ptr<const Engine::Sprite> squareZap;

    // Colour of every empty square, shared by all cell views.
    static inline Engine::Color EmptyColor{0.22f, 0.18f, 0.45f, 1.0f};
    // The low alpha lets the square underneath show through the preview.
    static constexpr Engine::Color PreviewOk{0.30f, 0.83f, 0.56f, 0.45f};
    static constexpr Engine::Color PreviewBad{0.94f, 0.27f, 0.27f, 0.45f};
    // Backgrounds for power cells that have no full square sprite.
    static constexpr Engine::Color TintBomb = Engine::Color::FromBytes(184, 61, 10);
    static constexpr Engine::Color TintGold = Engine::Color::FromBytes(212, 160, 32);
    static constexpr Engine::Color TintRainbow = Engine::Color::FromBytes(255, 91, 141);
    static constexpr Engine::Color TintZap = Engine::Color::FromBytes(255, 215, 0);
    // One entry is picked at random per flash. The entries are opaque, but FlashCo starts the
    // cover at alpha 0 and fades it in.
    static constexpr std::array<Engine::Color, 8> FlashPalette{{
        {1.0f, 0.3f, 0.3f, 1.0f},
        {1.0f, 0.55f, 0.2f, 1.0f},
        {1.0f, 0.9f, 0.3f, 1.0f},
        {0.4f, 0.95f, 0.45f, 1.0f},
        {0.3f, 0.75f, 1.0f, 1.0f},
        {0.65f, 0.4f, 1.0f, 1.0f},
        {1.0f, 0.55f, 0.85f, 1.0f},
        {0.3f, 1.0f, 0.85f, 1.0f},
    }};
    static constexpr const char* ClearFlashName = "ClearFlash";

    // Position and handlers are stored for the later pointer events, which pass this x and y on.
    void Init(int x, int y, CellHandler onClick, CellHandler onHover, CellHandler onLeave);
    int X() const { return _x; }
    int Y() const { return _y; }

    // Does not repaint squares that are already on screen.
    static void SetEmptyColor(const Engine::Color& color);
    // Paints the board's cell; none paints the empty square. Ignored while frozen for a clear.
    void SetCell(const std::optional<Core::Cell>& cell);
    // True gives the tint for a placement that fits, false the one for a placement that does not.
    void SetPreview(bool ok);
    // Can be called repeatedly; a running pulse carries on undisturbed.
    void SetClearPreview();
    void ClearPreview();
    // Call before PlayClearFlash, so that the old cell stays visible until the flash has ended.
    void FreezeForClear();
    void HidePowerOverlay();

    // Gives null for a power without a sprite of its own, which callers take as a sign to fall
    // back.
    std::shared_ptr<const Engine::Sprite> SquareForPower(Core::PowerType power) const;
    std::shared_ptr<const Engine::Sprite> SpriteForPower(Core::PowerType power) const;
    Engine::Color TintForPower(Core::PowerType power) const;
    std::string GlyphForPower(Core::PowerType power) const;
    static Engine::Color PickFlashColor();
    static Engine::Color WithAlpha(const Engine::Color& color, float alpha);

    // Both animations do nothing while the object is inactive in the hierarchy.
    void PlayPlaceBounce();
    void PlayClearFlash();

    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;

    // While this is true, SetCell has no effect.
    bool IsFrozen() const { return _frozen; }

protected:
    void OnDisable() override;
    void OnDestroy() override;

private:
    Engine::Routine FlashCo();
    Engine::Ref<Engine::Image> ShowFlashOverlay();
    void HideFlashOverlay();
    // A square of a plain cell in its own colour or theme sprite, or a power cell's mark.
    void PaintThemed(const std::shared_ptr<const Engine::Sprite>& sprite);
    // Expects a power other than None and an existing background, both settled by SetCell.
    void PaintPower(Core::PowerType power);
    void SetOverlaysActive(bool active);
    void ShowFullSquare(const std::shared_ptr<const Engine::Sprite>& sprite);
    void ResetPreviewScale();
    void KillTweens();
    // Stops only the routine; the caller deals with the tween, the cover and the frozen flag.
    void StopFlash();
    static std::shared_ptr<const Engine::Sprite> ThemedSpriteFor(const Core::Cell& cell);
    static float RandomSign();
    static void Raise(const CellHandler& handler, int x, int y);

    int _x = 0;
    int _y = 0;
    CellHandler _onClick;
    CellHandler _onHover;
    CellHandler _onLeave;
    // The running flash routine. FlashCo empties it when it reaches its end.
    Engine::RoutineHandle _animCo;
    bool _frozen = false;
    // Its active state tells SetClearPreview whether a pulse is already running.
    Engine::Tween _clearPulseTween;
    Engine::Tween _clearPulseScaleTween;
    Engine::Tween _bounceTween;
    // Kept apart from the routine handle because the two are stopped separately.
    Engine::Tween _flashSeq;
    // Empty until the first flash creates it.
    Engine::Ref<Engine::Image> _flashOverlay;
};

} // namespace Kelvaro::Gameplay
