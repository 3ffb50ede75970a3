/*
 * Plays one payout banner at a time: a new call stops the running sequence, fills in the texts and
 * shape previews, and moves the group's alpha up and back down. Show is the outer routine that
 * callers can wait on; it starts ShowRoutine as the tracked one, which IsShowing reads. SetData
 * has to come before the first banner that should have previews, since without data the shapes are
 * left out.
 */
#include "UI/Hud/PayoutBannerController.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/Text.h"
#include "Engine/Routines/WaitForNextFrame.h"
#include "Engine/Routines/WaitForSeconds.h"
#include "UI/ShapeRenderer.h"

#include <algorithm>
#include <utility>

namespace Kelvaro::UI {

void PayoutBannerController::Awake()
{
    if (group) {
        group->alpha = 0.0f;
    }
}

void PayoutBannerController::SetData(std::shared_ptr<const Core::GameData> data)
{
    _data = std::move(data);
}

Engine::Routine PayoutBannerController::Show(std::array<std::string, 3> shapeIds, std::string name, int coins,
                                             Core::Tier tier)
{
    if (!IsActiveAndEnabled()) {
        co_return;
    }
    // The stopped sequence leaves the alpha where it was, and the next fade starts from that
    // value, so a replaced banner does not blink out first.
    StopRoutine(_current);
    _current = StartRoutine(ShowRoutine(std::move(shapeIds), std::move(name), coins, tier));
    co_await _current;
}

Engine::Routine PayoutBannerController::ShowRoutine(std::array<std::string, 3> shapeIds, std::string name, int coins,
                                                    Core::Tier tier)
{
    if (background) {
        background->color = ColorFor(tier);
    }
    if (nameText) {
        nameText->text = Engine::TextFormat::ToUpper(name);
    }
    if (coinText) {
        coinText->text = "+" + Engine::TextFormat::GroupDigits(coins);
    }
    // Cleared before drawing, because DrawPreviews only adds slots.
    ShapeRenderer::Clear(shapesContainer);
    DrawPreviews(shapeIds);
    co_await FadeTo(1.0f, fadeSeconds);
    co_await Engine::WaitForSeconds(holdSeconds);
    co_await FadeTo(0.0f, fadeSeconds);
}

void PayoutBannerController::DrawPreviews(const std::array<std::string, 3>& shapeIds)
{
    if (!_data || !shapesContainer) {
        return;
    }
    for (const std::string& id : shapeIds) {
        Core::ShapePtr shape = _data->GetShape(id);
        // An id without a shape gets no slot, so the banner can show fewer than three previews.
        if (!shape) {
            continue;
        }
        Engine::Ref<Engine::RectTransform> slot =
            Engine::GameObject::Create("ShapeSlot")->AddComponent<Engine::RectTransform>();
        slot->SetParent(shapesContainer, false);
        slot->SetSizeDelta({SlotSize, SlotSize});
        ShapeRenderer::Render(slot, shape, PreviewCellSize, PreviewSpacing);
    }
}

Engine::Routine PayoutBannerController::FadeTo(float target, float seconds)
{
    if (!group) {
        co_return;
    }
    const float start = group->alpha;
    float t = 0.0f;
    // With 0.2 seconds to fade, 0.05 seconds in is a quarter of the way; the min keeps a long last
    // frame from overshooting. A duration of 0 skips the loop, and with it the division, and lands
    // on the target at once.
    while (t < seconds) {
        t += Engine::Time::DeltaTime();
        group->alpha = start + (target - start) * std::min(1.0f, t / seconds);
        co_await Engine::WaitForNextFrame();
    }
    group->alpha = target;
}

Engine::Color PayoutBannerController::ColorFor(Core::Tier tier)
{
    switch (tier) {
    case Core::Tier::Mini:
        return ColorMini;
    case Core::Tier::Minor:
        return ColorMinor;
    case Core::Tier::Major:
    case Core::Tier::Bomb:
    case Core::Tier::Gold:
    case Core::Tier::Rainbow:
    case Core::Tier::Zap:
        return ColorMajor;
    case Core::Tier::Mega:
        return ColorMega;
    case Core::Tier::Grand:
    case Core::Tier::Wild:
        return ColorGrand;
    }
    // Reached by tiers that have no case above.
    return ColorPair;
}

} // namespace Kelvaro::UI
