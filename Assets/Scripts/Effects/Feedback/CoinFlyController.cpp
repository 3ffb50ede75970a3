/*
 * Launches a burst of coins and moves each along its own arc to the target. Fire starts one
 * routine per coin with a growing delay; the routine creates the coin, converts both end points
 * into the fly layer's coordinates, animates it and destroys it. Nothing is shared between coins
 * except the scene settings, so bursts may overlap.
 */
#include "Effects/Feedback/CoinFlyController.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Random.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/UI/RectTransformUtility.h"
#include "Engine/Routines/WaitForNextFrame.h"
#include "Engine/Routines/WaitForSeconds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Kelvaro::Effects {

namespace {

constexpr float StartScale = 0.7f;
constexpr float PeakScale = 1.15f;

// Jitter of start and end points, so that coins of one burst do not stack.
Engine::Vector2 Jitter(int halfX, int halfY)
{
    const int x = Engine::Random::Range(-halfX, halfX);
    const int y = Engine::Random::Range(-halfY, halfY);
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

void CoinFlyController::Fire(Engine::Vector3 sourceWorldPos, int count)
{
    if (!target || !flyLayer) {
        return;
    }
    // The inner max keeps the upper bound at 1 or more, since std::clamp needs ordered bounds. A
    // count of 0 still flies one coin; a count of 30 with the default limit flies 24, the last
    // starting after 0.92 s.
    const int n = std::clamp(count, 1, std::max(1, maxCoins));
    for (int i = 0; i < n; ++i) {
        StartRoutine(FlyOne(sourceWorldPos, static_cast<float>(i) * Stagger));
    }
}

Engine::Ref<Engine::GameObject> CoinFlyController::MakeCoin() const
{
    Engine::Ref<Engine::GameObject> coin = Engine::GameObject::Create<Engine::RectTransform, Engine::Image>("Coin");
    Engine::Ref<Engine::RectTransform> rect = coin->GetComponent<Engine::RectTransform>();
    rect->SetParent(flyLayer, false);
    const float size = coinSprite ? SpriteCoinSize : PlainCoinSize;
    rect->SetSizeDelta({size, size});
    Engine::Ref<Engine::Image> image = coin->GetComponent<Engine::Image>();
    image->sprite = coinSprite;
    image->preserveAspect = coinSprite != nullptr;
    image->color = coinSprite ? Engine::Color::White() : CoinHi;
    // Keeps flying coins from catching clicks meant for the UI beneath.
    image->raycastTarget = false;
    return coin;
}

Engine::Routine CoinFlyController::FlyOne(Engine::Vector3 sourceWorldPos, float delay)
{
    if (delay > 0.0f) {
        co_await Engine::WaitForSeconds(delay);
    }
    // Checked again because the layer or the target may have gone during the delay.
    if (!flyLayer || !target) {
        co_return;
    }
    Engine::Ref<Engine::GameObject> coin = MakeCoin();
    Engine::Ref<Engine::RectTransform> rect = coin->GetComponent<Engine::RectTransform>();
    Engine::Ref<Engine::Image> image = coin->GetComponent<Engine::Image>();
    Engine::Vector2 start = WorldToAnchored(sourceWorldPos);
    // Both ends are fixed here, so a target that moves later is not followed.
    Engine::Vector2 end = WorldToAnchored(target->Position());
    start += Jitter(30, 20);
    end += Jitter(20, 10);
    rect->SetAnchoredPosition(start);

    float t = 0.0f;
    // The coin is tested each round because it can be destroyed while the routine waits. A travel
    // time of zero skips the flight and goes straight to the arrival pop.
    while (t < travelSeconds && coin) {
        t += Engine::Time::DeltaTime();
        const float k = std::clamp(t / travelSeconds, 0.0f, 1.0f);
        // Cubic ease-out: halfway through the time, 0.875 of the way is covered. The arc peaks at
        // that same moment, with 60 units of lift and scale 1.15.
        const float eased = 1.0f - (1.0f - k) * (1.0f - k) * (1.0f - k);
        const float arc = std::sin(std::numbers::pi_v<float> * k);
        Engine::Vector2 point = start + (end - start) * eased;
        point.y += ArcHeight * arc;
        rect->SetAnchoredPosition(point);
        // The clamp absorbs the tiny negative value that the sine of a rounded pi can give at the
        // end.
        const float scale = StartScale + (PeakScale - StartScale) * std::clamp(arc, 0.0f, 1.0f);
        rect->SetLocalScale(Engine::Vector3(scale, scale, scale));
        // Weighted so that arrival shows CoinLo exactly.
        image->color = CoinHi * (1.0f - k) + CoinLo * k;
        co_await Engine::WaitForNextFrame();
    }
    if (!coin) {
        co_return;
    }
    // A short pop: the scale jumps from about 0.7 to 1.3 and holds for 0.08 s before the coin
    // goes.
    rect->SetLocalScale(Engine::Vector3(ArrivalScale, ArrivalScale, ArrivalScale));
    co_await Engine::WaitForSeconds(ArrivalSeconds);
    Engine::Object::Destroy(coin);
}

// The point of the fly layer under a world point on screen: through the canvas's camera when it draws
// through one, else taking the world point as the screen point.
Engine::Vector2 CoinFlyController::WorldToAnchored(Engine::Vector3 worldPos) const
{
    // Reads flyLayer without a check, so callers must have made sure it is set.
    const Engine::Ref<Engine::Canvas> canvas = Engine::Canvas::NearestCanvas(flyLayer->GetGameObject());
    const Engine::Ref<Engine::Camera> camera =
        canvas && canvas->renderMode == Engine::RenderMode::ScreenSpaceCamera ? canvas->worldCamera : nullptr;
    const Engine::Vector2 screen = Engine::RectTransformUtility::WorldToScreenPoint(camera, worldPos);
    Engine::Vector2 local;
    Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(flyLayer, screen, camera, local);
    return local;
}

} // namespace Kelvaro::Effects
