/*
 * Turns the results of play into popups, sounds, confetti, coins and shakes. Callers pass a clear
 * outcome or a chain count, and small tables, indexed by a clamped count, set the strength, size
 * and colour. Positions and scene views come from the manager. Drifting popups pass through
 * DriftText or DriftSprite, which estimate their height and let BelowScoreRow lower them before
 * they are spawned. Many views are optional: a missing one drops its effect or brings in a text
 * instead.
 */
#include "Gameplay/GameFeedback.h"

#include "Core/Saturating.h"
#include "Effects/Feedback/BoardEffects.h"
#include "Effects/Feedback/Confetti.h"
#include "Effects/Feedback/FloatingScore.h"
#include "Effects/Feedback/FloatingText.h"
#include "Effects/Feedback/FloatingTextAnim.h"
#include "Effects/Feedback/ScreenShake.h"
#include "Effects/Feedback/SlowMoBeat.h"
#include "Effects/Feedback/SpritePopup.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/UI/RectTransform.h"
#include "Gameplay/GameManager.h"
#include "Gameplay/GridController.h"
#include "Gameplay/ReelRackController.h"
#include "Gameplay/ReelView.h"
#include "UI/Hud/HudController.h"
#include "UI/RefusalShake.h"
#include "UI/SceneRefs.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace Kelvaro::Gameplay {

namespace {

using Engine::Color;
using Engine::Vector3;
using Effects::AudioManager;
using SpritePtr = std::shared_ptr<const Engine::Sprite>;

// Rows of the feedback tables by lines cleared: 1, 2, 3, 4 or more.
template <class T>
T ByLines(int lines, std::array<T, 4> values)
{
    // The clamp makes any count a valid index: 0 lines reads the first value, as 1 does, and 6
    // lines reads the last, as 4 does.
    return values[static_cast<std::size_t>(std::clamp(lines, 1, 4) - 1)];
}

// Drifting popups overshoot to this scale on their way up.
constexpr float PopupPeakScale = 1.25f;
// A text line's height for its font size.
constexpr float TextLineHeight = 1.25f;

} // namespace

GameFeedback::GameFeedback(const GameManager& manager) : _manager(manager), _views(manager.views) {}

void GameFeedback::PairPopup() const
{
    // The sound below does not depend on the popup and plays without it too.
    if (_views.flyLayer && _views.popupMatchX2) {
        DriftSprite(_manager.ReelSourcePos() + Vector3(0, 60, 0), _views.popupMatchX2, 720, 1.2f);
    }
    PlaySound(&AudioManager::PlayMatch2x);
}

void GameFeedback::Milestone(int points) const
{
    DriftText(_manager.GridSourcePos() + Vector3(0, -120, 0),
                                 Engine::TextFormat::GroupDigits(points) + " POINTS!", Color(1, 0.85f, 0.25f, 1), 72,
                                 1.1f);
    PlaySound(&AudioManager::PlayScoreMilestone);
}

void GameFeedback::NewBest() const
{
    const Vector3 at = _manager.GridSourcePos() + Vector3(0, -180, 0);
    // The picture is preferred, and the text stands in when no sprite is set.
    if (_views.popupNewBest) {
        DriftSprite(at, _views.popupNewBest, 600, 1.2f);
    } else {
        DriftText(at, "NEW BEST!", Color(1, 0.4f, 0.85f, 1), 80, 1.1f);
    }
    PlaySound(&AudioManager::PlayNewBest);
}

// Throws one burst at each cleared square that has a position, and one more from the grid for
// larger clears. With 3 lines that is 10 pieces per square and then 28.
void GameFeedback::ClearConfetti(const Core::LineClearOutcome& clear) const
{
    if (!_views.gridController || !_views.flyLayer) {
        return;
    }
    const int perCell = ByLines(clear.Lines, std::array<int, 4>{8, 9, 10, 12});
    for (const Core::Int2& square : clear.ClearSet) {
        Vector3 position;
        if (_views.gridController->TryGetCellWorldPos(square.x, square.y, position)) {
            Effects::Confetti::Burst(_views.flyLayer, position, perCell);
        }
    }
    if (clear.Lines >= 2) {
        // The leading 0 only fills the row for one line, which the test above keeps out.
        Effects::Confetti::Burst(_views.flyLayer, _manager.GridSourcePos(),
                                 ByLines(clear.Lines, std::array<int, 4>{0, 18, 28, 42}));
    }
}

void GameFeedback::ClearSoundAndShake(int lines) const
{
    PlaySound(&AudioManager::PlayClear, lines);
    if (Engine::Ref<Effects::ScreenShake> shaker = Effects::ScreenShake::Instance()) {
        shaker->ShakeForClear(lines);
    }
    if (Engine::Ref<Effects::BoardEffects> effects = Effects::BoardEffects::Instance()) {
        effects->Pulse();
    }
}

// Punches the score plate, slows time for two or more lines, then shows the points. The points fly
// to the plate as digit sprites if the HUD has them, otherwise as text; without a plate the text
// just drifts.
void GameFeedback::Score(const Core::LineClearOutcome& clear) const
{
    const int lines = clear.Lines;
    const Engine::Ref<UI::HudController>& hud = _views.hud;
    if (clear.LineScore > 0 && hud) {
        hud->PunchScorePlate(ByLines(lines, std::array<float, 4>{0.5f, 0.75f, 1.0f, 1.3f}));
    }
    if (lines >= 2) {
        Effects::SlowMoBeat::Pulse(ByLines(lines, std::array<float, 4>{0.0f, 0.55f, 0.75f, 1.0f}));
    }
    const Engine::Ref<Engine::RectTransform>& flyLayer = _views.flyLayer;
    // Everything below shows points on the fly layer, including the two-line popup, so without
    // either there is nothing left to do.
    if (clear.LineScore <= 0 || !flyLayer) {
        return;
    }
    // One line has no caption, 3 lines give "x3 CLEAR", and 4 or more give "BIG CLEAR!".
    const std::string caption = lines >= 4 ? "BIG CLEAR!" : lines >= 2 ? "x" + std::to_string(lines) + " CLEAR" : "";
    const Color color = lines >= 3 ? Color(1, 0.55f, 0.25f, 1) : Color::White();
    const Engine::Ref<Engine::RectTransform> scorePlate = hud ? hud->ScoreFlyTarget() : nullptr;
    const Vector3 source = _manager.GridSourcePos();
    if (hud && !hud->GoldDigits().empty()) {
        Effects::FloatingScore::Spawn(flyLayer, source, clear.LineScore, hud->GoldDigits(), scorePlate, caption, 1.0f,
                                      ByLines(lines, std::array<float, 4>{130, 150, 150, 170}));
    } else {
        const std::string points = "+" + std::to_string(clear.LineScore);
        // Two lines worth 300 points read "x2 CLEAR +300"; a single line worth 100 reads "+100".
        const std::string label = caption.empty() ? points : caption + " " + points;
        const int popupSize = ByLines(lines, std::array<int, 4>{64, 72, 72, 80});
        if (scorePlate) {
            Effects::FloatingText::SpawnFlyToTarget(flyLayer, source, label, color, scorePlate, popupSize, 0.85f);
        } else {
            DriftText(source, label, color, popupSize, 1.1f);
        }
    }
    if (lines == 2 && _views.popupMatchX2) {
        DriftSprite(source + Vector3(0, -100, 0), _views.popupMatchX2, 720, 1.2f);
        PlaySound(&AudioManager::PlayMatch2x);
    }
}

// Shows one popup for each kind of power in the clear, however many of that kind there were: three
// bombs still give one.
void GameFeedback::PowerPopups(const Core::LineClearOutcome& clear) const
{
    if (!_views.flyLayer) {
        return;
    }
    struct PowerPopup {
        int count;
        // A reference into the views, which is fine because the table lives only during this call.
        const SpritePtr& sprite;
        Vector3 offset;
        void (AudioManager::*sound)();
    };
    const std::array<PowerPopup, 4> popups{{
        {clear.Bombs, _views.popupBoom, {-100, -40, 0}, &AudioManager::PlayBoom},
        {clear.Golds, _views.popupGold, {100, -40, 0}, &AudioManager::PlayGold},
        {clear.Rainbows, _views.popupRainbow, {-100, 40, 0}, &AudioManager::PlayRainbow},
        {clear.Zaps, _views.popupZap, {100, 40, 0}, &AudioManager::PlayZap},
    }};
    for (const PowerPopup& popup : popups) {
        // A kind without a sprite is skipped as a whole, so its sound does not play either.
        if (popup.count < 1 || !popup.sprite) {
            continue;
        }
        DriftSprite(_manager.GridSourcePos() + popup.offset, popup.sprite, 700, 1.2f);
        PlaySound(popup.sound);
    }
}

// Coins and sound come first because they do not need the fly layer; the two texts do.
void GameFeedback::Combo(int chains) const
{
    const Vector3 source = _manager.GridSourcePos();
    _manager.FireCoins(source, 12);
    PlaySound(&AudioManager::PlayCombo, chains);
    const Engine::Ref<Engine::RectTransform>& flyLayer = _views.flyLayer;
    if (!flyLayer) {
        return;
    }
    // Both texts show one more than the chain count: 2 chains read "×3 BONUS!" and "COMBO 3".
    const int comboMult = chains + 1;
    const Color bonusColor = comboMult == 3 ? Color(1, 0.55f, 0.2f, 1) : Color(1, 0.3f, 0.3f, 1);
    const Engine::Ref<Engine::RectTransform> scoreTarget = _views.hud ? _views.hud->ScoreFlyTarget() : nullptr;
    const Vector3 bonusAt = scoreTarget ? scoreTarget->Position() : source + Vector3(0, 200, 0);
    DriftText(bonusAt, "×" + std::to_string(comboMult) + " BONUS!", bonusColor, 64, 1.0f);

    static constexpr std::array<Color, 4> BigColors{Color(1, 0.92f, 0.3f, 1), Color(1, 0.55f, 0.2f, 1),
                                                    Color(1, 0.3f, 0.3f, 1), Color(1, 0.2f, 0.6f, 1)};
    // Multipliers 3 to 6 map to entries 0 to 3. Anything lower takes the first colour, anything
    // higher the last.
    const Color bigColor = BigColors[static_cast<std::size_t>(std::clamp(comboMult, 3, 6) - 3)];
    // Multiplier 3 gives size 200, and 6 reaches the cap of 260. The sum is done in 64 bits so
    // that a huge multiplier cannot overflow before the cap applies.
    const int bigSize = static_cast<int>(std::min<std::int64_t>(260, 140 + 20LL * comboMult));
    DriftText(source, "COMBO " + std::to_string(comboMult), bigColor, bigSize, 1.4f);
}

void GameFeedback::Praise(int chains) const
{
    if (!_views.flyLayer) {
        return;
    }
    struct PraiseRow {
        const SpritePtr& sprite;
        float width;
        const char* label;
        Color color;
        int fontSize;
    };
    const std::array<PraiseRow, 4> praises{{
        {_views.popupGood, 640, "GOOD!", Color(1, 1, 0.6f, 1), 56},
        {_views.popupGoodJob, 700, "GOOD JOB!", Color(1, 0.85f, 0.2f, 1), 64},
        {_views.popupAwesome, 760, "AWESOME!", Color(1, 0.55f, 0.1f, 1), 72},
        {_views.popupIncredible, 820, "INCREDIBLE!", Color(1, 0.3f, 0.3f, 1), 80},
    }};
    // 2 chains pick "GOOD!", and 5 or more pick "INCREDIBLE!". A count below 2 also gets the first
    // row.
    const PraiseRow& praise = praises[static_cast<std::size_t>(std::clamp(chains, 2, 5) - 2)];
    const Vector3 at = _manager.GridSourcePos() + Vector3(0, 80, 0);
    if (praise.sprite) {
        DriftSprite(at, praise.sprite, praise.width, 1.2f);
    } else {
        DriftText(at, praise.label, praise.color, praise.fontSize, 1.1f);
    }
}

// Two lines fire 4 + 3 x 2 = 10 coins, and from 5 lines on the cap of 18 holds. Gold cells add a
// second burst of 8 each, saturated to the int range instead of wrapping.
void GameFeedback::ClearCoins(const Core::LineClearOutcome& clear) const
{
    const Vector3 source = _manager.GridSourcePos();
    _manager.FireCoins(source, static_cast<int>(std::min<std::int64_t>(18, 4 + 3LL * clear.Lines)));
    if (clear.Golds > 0) {
        _manager.FireCoins(source, Core::SaturateToInt32(8LL * clear.Golds));
    }
}

// Shakes the reels that still hold a piece, which points the player to what blocks the spin. A
// game state must exist.
void GameFeedback::SpinRefused() const
{
    for (int slot = 0; slot < ReelRackController::ReelCount; ++slot) {
        if (_manager.State()->Pieces[static_cast<std::size_t>(slot)]) {
            PlacementRefused(slot);
        }
    }
}

// A missing rack or reel means no shake.
void GameFeedback::PlacementRefused(int slot) const
{
    if (const Engine::Ref<ReelRackController>& rack = _views.reelRackController) {
        if (const Engine::Ref<ReelView> reel = UI::SceneRefs::At(rack->reels, slot)) {
            UI::RefusalShake::Play(reel->GetTransform());
        }
    }
}

// A drifting popup rises a fixed distance in world units, a larger share of a smaller window: it starts
// low enough to end below the score row, so it never covers the score or the top row.
Vector3 GameFeedback::BelowScoreRow(Vector3 at, float height) const
{
    const Engine::Ref<Engine::RectTransform> plate = _views.hud ? _views.hud->ScoreFlyTarget() : nullptr;
    // Without a plate, or before it has a height, there is no row to stay below and no scale to
    // divide by, so the position is left alone.
    if (!plate || plate->GetRect().height <= 0.0f) {
        return at;
    }
    const std::array<Vector3, 4> corners = plate->GetWorldCorners();
    // The lowest and highest of all four corners are taken, so their order does not matter.
    const auto [bottom, top] = std::minmax({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
    // Converts the plate's own units to world units. A plate 100 units high that spans 50 in the
    // world gives 0.5, so a popup of height 80 has a half height of 0.5 x 80 x 0.5 x 1.25 = 25.
    const float worldPerUnit = (top - bottom) / plate->GetRect().height;
    const float halfHeight = 0.5f * height * worldPerUnit * PopupPeakScale;
    // The smaller value wins, so a popup is only ever moved down; one that already starts low
    // enough stays put.
    at.y = std::min(at.y, bottom - Effects::FloatingTextAnim::DriftRise - halfHeight);
    return at;
}

void GameFeedback::DriftText(Vector3 at, const std::string& text, Color color, int fontSize, float duration) const
{
    const float lines = static_cast<float>(1 + std::count(text.begin(), text.end(), '\n'));
    // Two lines at size 72 need 2 x 72 x 1.25 = 180. Short texts count as at least the height of
    // the text box.
    const float height = std::max(Effects::FloatingText::BoxSize.y, lines * static_cast<float>(fontSize) * TextLineHeight);
    Effects::FloatingText::Spawn(_views.flyLayer, BelowScoreRow(at, height), text, color, fontSize, duration);
}

// The sprite must not be null; callers test it first.
void GameFeedback::DriftSprite(Vector3 at, const SpritePtr& sprite, float width, float duration) const
{
    const Engine::Rect pixels = sprite->PixelRect();
    // A 400 by 200 pixel sprite drawn 720 wide counts as 360 high. A zero pixel width gives height
    // 0 instead of a division by zero.
    const float height = pixels.width > 0.0f ? width * pixels.height / pixels.width : 0.0f;
    Effects::SpritePopup::Spawn(_views.flyLayer, BelowScoreRow(at, height), sprite, width, duration);
}

} // namespace Kelvaro::Gameplay
