/*
 * Draws one board square and runs its animations. SetCell picks the look: empty, themed, power or
 * plain colour. A clear goes through FreezeForClear, which makes SetCell ignore repaints, and then
 * PlayClearFlash, whose routine FlashCo animates the square, lifts the freeze and paints it empty.
 * PlayPlaceBounce cuts a running flash short and does that clean-up itself. The preview image is
 * separate from the background and has its own endless pulse, which runs until another preview
 * call or KillTweens stops it.
 */
#include "Gameplay/CellView.h"

#include "Effects/Progression/ThemeManager.h"
#include "Engine/Base/Random.h"
#include "Engine/Objects/Transform.h"
#include "Engine/Tween/Sequence.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Routines/WaitForSeconds.h"

#include <utility>

namespace Kelvaro::Gameplay {

namespace {

// The clear pulse's colours, one 0.15 s step each, looping.
constexpr std::array<Engine::Color, 5> ClearPulseColors{{
    {1.0f, 0.3f, 0.3f, 0.85f},
    {1.0f, 0.92f, 0.3f, 0.85f},
    {0.3f, 0.85f, 0.45f, 0.85f},
    {0.3f, 0.7f, 1.0f, 0.85f},
    {0.85f, 0.4f, 1.0f, 0.85f},
}};
constexpr float ClearPulseStep = 0.15f;
constexpr float ClearPulseScale = 1.06f;
// Time for one direction of the yoyo, so a swing out and back takes 0.6 s, while one round of the
// five colours takes 5 x 0.15 = 0.75 s.
constexpr float ClearPulseScaleSeconds = 0.3f;

constexpr float FlashSeconds = 0.26f;
constexpr float FlashPeakDegrees = 35.0f;

// Kills without completing, so the target stays at the value it has reached. Callers that need a
// resting scale, rotation or alpha set it after the kill.
void KillTween(const Engine::Tween& tween)
{
    tween.Kill(false);
}

void SetActiveIfPresent(const Engine::Ref<Engine::GameObject>& object, bool active)
{
    if (object) {
        object->SetActive(active);
    }
}

void RestoreAlpha(const Engine::Ref<Engine::Image>& image)
{
    if (image) {
        image->color = image->color.WithAlpha(1.0f);
    }
}

} // namespace

// Handlers may be empty, since Raise tests them before calling. The square starts out empty and
// without a preview.
void CellView::Init(int x, int y, CellHandler onClick, CellHandler onHover, CellHandler onLeave)
{
    _x = x;
    _y = y;
    _onClick = std::move(onClick);
    _onHover = std::move(onHover);
    _onLeave = std::move(onLeave);
    SetCell(std::nullopt);
    ClearPreview();
}

// Changes the shared colour only; a square that is already painted empty keeps the old one until
// its next SetCell.
void CellView::SetEmptyColor(const Engine::Color& color)
{
    EmptyColor = color;
}

// Holds the square's current look while the board is repainted around it. The flag is lifted by
// PlayPlaceBounce, or by FlashCo just before it paints the square empty.
void CellView::FreezeForClear()
{
    _frozen = true;
}

void CellView::SetCell(const std::optional<Core::Cell>& cell)
{
    if (!background || _frozen) {
        return;
    }
    if (!cell) {
        background->sprite = nullptr;
        background->color = EmptyColor;
        HidePowerOverlay();
        SetOverlaysActive(false);
        return;
    }
    // When the theme has no sprite for this cell, control falls through to the plain colour at the
    // end.
    if (cell->Power == Core::PowerType::None) {
        if (std::shared_ptr<const Engine::Sprite> themed = ThemedSpriteFor(*cell)) {
            PaintThemed(themed);
            return;
        }
    }
    // Power cells and unthemed plain cells both show the highlight and shadow, which themed and
    // empty squares hide.
    SetOverlaysActive(true);
    if (cell->Power != Core::PowerType::None) {
        PaintPower(cell->Power);
        return;
    }
    background->sprite = nullptr;
    background->color = cell->Color;
    HidePowerOverlay();
}

// A power cell never asks the theme; a plain one tries its shape first, then its colour.
std::shared_ptr<const Engine::Sprite> CellView::ThemedSpriteFor(const Core::Cell& cell)
{
    Engine::Ref<Effects::ThemeManager> themes = Effects::ThemeManager::Instance();
    if (!themes) {
        return nullptr;
    }
    if (std::shared_ptr<const Engine::Sprite> byShape = themes->GetSpriteForShape(cell.ShapeId)) {
        return byShape;
    }
    return themes->GetSpriteForColor(cell.Color);
}

void CellView::PaintThemed(const std::shared_ptr<const Engine::Sprite>& sprite)
{
    ShowFullSquare(sprite);
    SetOverlaysActive(false);
    HidePowerOverlay();
}

// Tries three looks in order: a full square sprite, an icon on the tint, a letter on the tint. A
// Zap without squareZap shows spriteZap over TintZap, and without that icon too it shows "Z" if
// the text is wired.
void CellView::PaintPower(Core::PowerType power)
{
    if (std::shared_ptr<const Engine::Sprite> square = SquareForPower(power)) {
        ShowFullSquare(square);
        HidePowerOverlay();
        return;
    }
    background->sprite = nullptr;
    background->color = TintForPower(power);
    std::shared_ptr<const Engine::Sprite> icon = SpriteForPower(power);
    if (powerIcon && icon) {
        powerIcon->SetEnabled(true);
        powerIcon->sprite = icon;
        powerIcon->color = Engine::Color::White();
        powerIcon->preserveAspect = true;
        // The same square is painted again and again, so a letter left from an earlier cell has to
        // go when the icon is shown. The other branch does the same to the icon.
        if (powerIconText) {
            powerIconText->GetGameObject()->SetActive(false);
        }
    } else if (powerIconText) {
        powerIconText->GetGameObject()->SetActive(true);
        powerIconText->text = GlyphForPower(power);
        if (powerIcon) {
            powerIcon->SetEnabled(false);
        }
    }
}

// White leaves the sprite's own colours untinted, and the aspect is released so that the sprite
// fills the square. The background must exist; SetCell has already checked it on the way here.
void CellView::ShowFullSquare(const std::shared_ptr<const Engine::Sprite>& sprite)
{
    background->sprite = sprite;
    background->color = Engine::Color::White();
    background->preserveAspect = false;
}

void CellView::SetOverlaysActive(bool active)
{
    SetActiveIfPresent(highlightOverlay, active);
    SetActiveIfPresent(shadowOverlay, active);
}

void CellView::HidePowerOverlay()
{
    if (powerIcon) {
        powerIcon->SetEnabled(false);
    }
    if (powerIconText) {
        powerIconText->GetGameObject()->SetActive(false);
    }
}

std::shared_ptr<const Engine::Sprite> CellView::SquareForPower(Core::PowerType power) const
{
    switch (power) {
    case Core::PowerType::Bomb: return squareBomb;
    case Core::PowerType::Gold: return squareGold;
    case Core::PowerType::Rainbow: return squareRainbow;
    case Core::PowerType::Zap: return squareZap;
    // No square sprite sends PaintPower on to the icon or letter.
    default: return nullptr;
    }
}

std::shared_ptr<const Engine::Sprite> CellView::SpriteForPower(Core::PowerType power) const
{
    switch (power) {
    case Core::PowerType::Bomb: return spriteBomb;
    case Core::PowerType::Gold: return spriteGold;
    case Core::PowerType::Rainbow: return spriteRainbow;
    case Core::PowerType::Zap: return spriteZap;
    default: return nullptr;
    }
}

Engine::Color CellView::TintForPower(Core::PowerType power) const
{
    switch (power) {
    case Core::PowerType::Bomb: return TintBomb;
    case Core::PowerType::Gold: return TintGold;
    case Core::PowerType::Rainbow: return TintRainbow;
    case Core::PowerType::Zap: return TintZap;
    default: return EmptyColor;
    }
}

std::string CellView::GlyphForPower(Core::PowerType power) const
{
    switch (power) {
    case Core::PowerType::Bomb: return "B";
    case Core::PowerType::Gold: return "G";
    case Core::PowerType::Rainbow: return "R";
    case Core::PowerType::Zap: return "Z";
    default: return "";
    }
}

void CellView::ClearPreview()
{
    // A hidden preview has nothing to undo, so repeated calls end here.
    if (!preview || !preview->Enabled()) {
        return;
    }
    preview->SetEnabled(false);
    // The handle is emptied as its tween is killed, so the next SetClearPreview finds no active
    // pulse and starts a new one.
    KillTween(std::exchange(_clearPulseTween, {}));
    KillTween(std::exchange(_clearPulseScaleTween, {}));
    ResetPreviewScale();
}

void CellView::SetPreview(bool ok)
{
    if (!preview) {
        return;
    }
    // The colour pulse gives way to the tint; a running scale pulse goes on until the next clear.
    KillTween(_clearPulseTween);
    preview->SetEnabled(true);
    preview->color = ok ? PreviewOk : PreviewBad;
    ResetPreviewScale();
}

void CellView::SetClearPreview()
{
    if (!preview) {
        return;
    }
    preview->SetEnabled(true);
    // A pulse that is already running keeps its phase; restarting it at each call would hold it
    // near the first colour.
    if (_clearPulseTween.IsActive()) {
        return;
    }
    Engine::Sequence pulse = Engine::Tweens::NewSequence();
    for (const Engine::Color& color : ClearPulseColors) {
        pulse.Append(Engine::Tweens::ToColor(preview, color, ClearPulseStep));
    }
    // Loops without end, and in unscaled time, so a slowed or stopped time scale does not affect
    // it.
    pulse.SetLoops(-1, Engine::LoopType::Restart).SetUnscaled();
    _clearPulseTween = pulse;
    if (Engine::Ref<Engine::RectTransform> rect = preview->GetRectTransform()) {
        // The pulse starts from scale 1, so it swings between 1 and 1.06.
        rect->SetLocalScale(Engine::Vector3::One());
        _clearPulseScaleTween = Engine::Tweens::Scale(rect, ClearPulseScale, ClearPulseScaleSeconds)
                                    .SetEase(Engine::Ease::InOutSine)
                                    .SetLoops(-1, Engine::LoopType::Yoyo)
                                    .SetUnscaled();
    }
}

// The preview must exist; both callers test it first.
void CellView::ResetPreviewScale()
{
    if (Engine::Ref<Engine::RectTransform> rect = preview->GetRectTransform()) {
        rect->SetLocalScale(Engine::Vector3::One());
    }
}

Engine::Color CellView::PickFlashColor()
{
    // The palette has 8 entries, so the index has to stay within 0 to 7. This relies on Range
    // leaving out its upper bound.
    return FlashPalette[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(FlashPalette.size())))];
}

Engine::Color CellView::WithAlpha(const Engine::Color& color, float alpha)
{
    return color.WithAlpha(alpha);
}

float CellView::RandomSign()
{
    return Engine::Random::Value() < 0.5f ? 1.0f : -1.0f;
}

// The flash's cover over the whole square, on top of the square's other parts. Made at the first flash
// and kept, hidden, between flashes.
Engine::Ref<Engine::Image> CellView::ShowFlashOverlay()
{
    const Engine::Ref<Engine::Transform> own = GetTransform();
    if (!_flashOverlay) {
        _flashOverlay = Engine::GameObject::Create(ClearFlashName)->AddComponent<Engine::Image>();
        Engine::Ref<Engine::RectTransform> overlayRect = _flashOverlay->GetRectTransform();
        // Corner anchors with zero offsets make the cover follow the size of the square.
        overlayRect->SetParent(own, false);
        overlayRect->SetAnchorMin({0.0f, 0.0f});
        overlayRect->SetAnchorMax({1.0f, 1.0f});
        overlayRect->SetOffsetMin({0.0f, 0.0f});
        overlayRect->SetOffsetMax({0.0f, 0.0f});
        _flashOverlay->raycastTarget = false;
    }
    // Later siblings draw on top. This is repeated for each flash, so the cover also lies above
    // children added since the last one.
    _flashOverlay->GetTransform()->SetAsLastSibling();
    _flashOverlay->GetGameObject()->SetActive(true);
    return _flashOverlay;
}

void CellView::HideFlashOverlay()
{
    if (_flashOverlay) {
        _flashOverlay->GetGameObject()->SetActive(false);
    }
}

// Stops a running flash where it stands; its closing step does not run.
void CellView::StopFlash()
{
    if (_animCo) {
        StopRoutine(_animCo);
    }
}

// A bounce takes over from a running clear. It stops the flash and does the clean-up that the
// flash's end would have done: cover hidden, freeze lifted, background opaque again. On a frozen
// square, call this before SetCell, because a SetCell made earlier is ignored.
void CellView::PlayPlaceBounce()
{
    if (!GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    StopFlash();
    KillTween(_bounceTween);
    KillTween(_flashSeq);
    HideFlashOverlay();
    _frozen = false;
    RestoreAlpha(background);
    Engine::Ref<Engine::RectTransform> rect = Engine::RefCast<Engine::RectTransform>(GetTransform());
    if (!rect) {
        return;
    }
    // A killed flash can leave the square shrunken and turned. The punches swing around the
    // starting pose, so that pose has to be the resting one.
    rect->SetLocalScale(Engine::Vector3::One());
    rect->SetLocalRotationZ(0.0f);
    const float sign = RandomSign();
    rect->SetLocalRotationZ(0.0f);
    _bounceTween = Engine::Tweens::PunchScale(rect, {0.04f, 0.04f, 0.04f}, 0.1f, 4, 0.6f);
    Engine::Tweens::PunchRotation(rect, sign * 3.0f, 0.18f, 3, 0.5f);
}

// This does not freeze the square itself; call FreezeForClear first if repaints must not show
// during the flash.
void CellView::PlayClearFlash()
{
    if (!GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    StopFlash();
    // Stopping the routine does not stop the sequence it started, so that is killed separately.
    KillTween(_flashSeq);
    _animCo = StartRoutine(FlashCo());
}

Engine::Routine CellView::FlashCo()
{
    if (!background) {
        HideFlashOverlay();
        co_return;
    }
    Engine::Ref<Engine::Image> overlay = ShowFlashOverlay();
    // The cover starts transparent, so the first shrink shows the square alone.
    overlay->color = WithAlpha(PickFlashColor(), 0.0f);

    Engine::Ref<Engine::RectTransform> cellRect = Engine::RefCast<Engine::RectTransform>(GetTransform());
    // Without a rectangle there is nothing to animate, so the square goes straight to its final,
    // empty state.
    if (!cellRect) {
        HideFlashOverlay();
        _frozen = false;
        SetCell(std::nullopt);
        _animCo = {};
        co_return;
    }
    const Engine::Vector3 baseScale = cellRect->LocalScale();
    const Engine::Ref<Engine::Image> bgImage = background;
    const float rotPeak = RandomSign() * FlashPeakDegrees;
    cellRect->SetLocalScale(baseScale);
    cellRect->SetLocalRotationZ(0.0f);

    Engine::Sequence flash = Engine::Tweens::NewSequence();
    // Append starts a step after the previous one, and Join runs beside the last appended step.
    // From 0 to 0.04 s the square shrinks to 0.88; until 0.09 s it grows to 1.55 while the cover
    // fades in; until 0.23 s it shrinks to 0.2 and turns up to 35 degrees either way while cover
    // and background fade out.
    flash.Append(Engine::Tweens::Scale(cellRect, baseScale * 0.88f, 0.04f).SetEase(Engine::Ease::OutQuad));
    flash.Append(Engine::Tweens::Scale(cellRect, baseScale * 1.55f, 0.05f).SetEase(Engine::Ease::OutBack));
    flash.Join(Engine::Tweens::Fade(overlay, 1.0f, 0.05f).SetEase(Engine::Ease::OutQuad));
    flash.Append(Engine::Tweens::Scale(cellRect, baseScale * 0.2f, 0.14f).SetEase(Engine::Ease::InCubic));
    flash.Join(Engine::Tweens::Fade(overlay, 0.0f, 0.14f).SetEase(Engine::Ease::InQuad));
    if (bgImage) {
        flash.Join(Engine::Tweens::Fade(bgImage, 0.0f, 0.14f).SetEase(Engine::Ease::InQuad));
    }
    flash.Join(Engine::Tweens::RotateZ(cellRect, rotPeak, 0.14f).SetEase(Engine::Ease::OutQuad));
    _flashSeq = flash;

    co_await Engine::WaitForSeconds(FlashSeconds);

    KillTween(_flashSeq);
    cellRect->SetLocalScale(baseScale);
    cellRect->SetLocalRotationZ(0.0f);
    HideFlashOverlay();
    // Has to come before SetCell, which does nothing while the square is frozen.
    _frozen = false;
    RestoreAlpha(bgImage);
    // A bounce during the flash stops this routine first, so a newly filled square is not painted
    // empty here.
    SetCell(std::nullopt);
    _animCo = {};
}

void CellView::Raise(const CellHandler& handler, int x, int y)
{
    if (handler) {
        handler(x, y);
    }
}

void CellView::OnPointerClick(Engine::PointerEventData&)
{
    Raise(_onClick, _x, _y);
}

void CellView::OnPointerEnter(Engine::PointerEventData&)
{
    Raise(_onHover, _x, _y);
}

void CellView::OnPointerExit(Engine::PointerEventData&)
{
    Raise(_onLeave, _x, _y);
}

// The clear pulses loop forever, so they would go on writing to the preview after the square is
// hidden or destroyed if they were not stopped here.
void CellView::KillTweens()
{
    KillTween(_bounceTween);
    KillTween(_flashSeq);
    KillTween(_clearPulseTween);
    KillTween(_clearPulseScaleTween);
}

void CellView::OnDisable()
{
    KillTweens();
}

void CellView::OnDestroy()
{
    KillTweens();
}

} // namespace Kelvaro::Gameplay
