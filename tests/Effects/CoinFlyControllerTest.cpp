/*
 * Fires bursts of coins from a source point to a counter and follows the child objects named Coin
 * through start, flight and arrival. The first coin is created inside Fire and the rest follow
 * 0.04 s apart; each flies for the travel time, pops larger for 0.08 s and is then destroyed.
 * Delays and flight both run on scaled time. Start and end points carry random jitter, so the
 * exact path test replays the generator from a fixed seed.
 */
#include "Support/EffectsFixture.h"

#include "Effects/Feedback/CoinFlyController.h"
#include "Engine/Base/Random.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/Image.h"

#include <cmath>
#include <vector>

namespace EffectsTest {
namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Kelvaro::Effects::CoinFlyController;

constexpr Vector3 Source{-200.0f, -300.0f, 0.0f};
constexpr Vector3 Counter{250.0f, 700.0f, 0.0f};

class CoinFlyControllerTest : public EffectsFixture {
protected:
    void SetUp() override
    {
        EffectsFixture::SetUp();
        Frames(1);
        layer = MakeLayer();
        counter = MakeLayer("Coins");
        counter->SetPosition(Counter);
        coins = Engine::GameObject::Create("CoinFly")->AddComponent<CoinFlyController>();
        coins->flyLayer = layer;
        coins->target = counter;
    }

    int CoinsInFlight() const { return static_cast<int>(ChildrenNamed(layer, "Coin").size()); }
    // Needs at least one coin in the layer, since front() on an empty vector is undefined; the
    // tests call it straight after Fire.
    Engine::Ref<Engine::GameObject> FirstCoin() const { return ChildrenNamed(layer, "Coin").front(); }

    // The four jitter draws the next coin will take.
    static std::pair<Vector2, Vector2> NextJitter()
    {
        // The draws must keep this order, start x and y and then end x and y, because each one
        // moves the shared generator on.
        const float sx = static_cast<float>(Engine::Random::Range(-30, 30));
        const float sy = static_cast<float>(Engine::Random::Range(-20, 20));
        const float ex = static_cast<float>(Engine::Random::Range(-20, 20));
        const float ey = static_cast<float>(Engine::Random::Range(-10, 10));
        return {{sx, sy}, {ex, ey}};
    }

    Engine::Ref<Engine::RectTransform> layer;
    Engine::Ref<Engine::RectTransform> counter;
    Engine::Ref<CoinFlyController> coins;
};

TEST_F(CoinFlyControllerTest, CountsAreClampedToOneAndMaxCoinsAndStaggered)
{
    // A flight of 5 s keeps the first coin in the air until the last has started, so the child
    // count equals the number started.
    coins->travelSeconds = 5.0f;
    coins->Fire(Source, 100);
    EXPECT_EQ(CoinsInFlight(), 1) << "the first coin is made inside the call";
    Frames(2);
    EXPECT_EQ(CoinsInFlight(), 1);
    Frames(1);
    EXPECT_EQ(CoinsInFlight(), 2) << "the second follows 0.04 s later";
    const int frames = 3 + FramesUntil([&] { return CoinsInFlight() == 24; });
    EXPECT_NEAR(frames * FrameSeconds, 0.92f, 1.5f * FrameSeconds) << "the last coin starts 23 × 0.04 s after the first";
    Frames(60);
    EXPECT_EQ(CoinsInFlight(), 24);
    // Even the last coin has flown for about 1 s by now, so a travel time of 0.7 s ends the
    // flights at once, and 10 frames outlast the 0.08 s pop.
    coins->travelSeconds = 0.7f;
    Frames(10);
    EXPECT_EQ(CoinsInFlight(), 0) << "the travel time is read at every step";

    for (int count : {0, -4}) {
        coins->Fire(Source, count);
        // Ten frames are 0.167 s, long enough for a second coin to show if one were due; the 60
        // after them let this coin land before the next count is tried.
        Frames(10);
        EXPECT_EQ(CoinsInFlight(), 1) << count;
        Frames(60);
    }
}

// Each missing piece is put back right after the call: a burst let through would still fly its later coins.
TEST_F(CoinFlyControllerTest, WithoutTargetOrLayerNothingFlies)
{
    coins->target = nullptr;
    coins->Fire(Source, 5);
    coins->target = counter;
    coins->flyLayer = nullptr;
    coins->Fire(Source, 5);
    EXPECT_FALSE(Engine::GameObject::Find("Coin")) << "no coin anywhere, not even outside the layer";
    coins->flyLayer = layer;
    // The fifth coin of a burst would start after 4 × 0.04 = 0.16 s, just inside these ten frames.
    Frames(10);
    EXPECT_EQ(CoinsInFlight(), 0);
}

TEST_F(CoinFlyControllerTest, ACoinArcsFromItsSourceToTheCounterAndPopsOnArrival)
{
    Engine::Random::InitState(3);
    const auto [startJitter, endJitter] = NextJitter();
    // NextJitter used up four draws; seeding again gives the coin the same four.
    Engine::Random::InitState(3);
    const Vector2 start = Vector2(Source.x, Source.y) + startJitter;
    const Vector2 end = Vector2(Counter.x, Counter.y) + endJitter;

    coins->Fire(Source, 1);
    Engine::Ref<Engine::GameObject> coin = FirstCoin();
    Engine::Ref<Engine::RectTransform> rect = coin->GetComponent<Engine::RectTransform>();
    Engine::Ref<Engine::Image> image = coin->GetComponent<Engine::Image>();
    EXPECT_EQ(rect->SizeDelta(), Vector2(28.0f, 28.0f));
    EXPECT_FALSE(image->raycastTarget);
    EXPECT_FALSE(image->sprite);

    float highestLift = 0.0f;
    float largestScale = 0.0f;
    for (int step = 1; step < 42; ++step) {
        const float k = static_cast<float>(step) * FrameSeconds / 0.7f;
        // Cubic ease-out: step 21 has k = 0.5 and eased = 1 - 0.125 = 0.875, so most of the
        // distance is covered in the first half. The lift is the height above this eased straight
        // path.
        const float eased = 1.0f - std::pow(1.0f - k, 3.0f);
        const float straightY = start.y + (end.y - start.y) * eased;
        highestLift = std::max(highestLift, rect->AnchoredPosition().y - straightY);
        largestScale = std::max(largestScale, rect->LocalScale().x);
        // Each pass reads first and then advances. Fire made step 1, so after 41 passes the coin
        // stands at step 42, where k = 1.
        Frames(1);
    }
    EXPECT_NEAR(highestLift, 60.0f, 0.05f);
    EXPECT_NEAR(largestScale, 1.15f, 1e-3f);

    // Last flight step: k = 1.
    EXPECT_NEAR(rect->AnchoredPosition().x, end.x, 1e-3f);
    EXPECT_NEAR(rect->AnchoredPosition().y, end.y, 1e-3f);
    EXPECT_NEAR(rect->LocalScale().x, 0.7f, 1e-4f);
    EXPECT_EQ(image->color, CoinFlyController::CoinLo);
    Frames(1);
    EXPECT_EQ(rect->LocalScale(), Vector3(1.3f, 1.3f, 1.3f));
    const int shown = FramesUntil([&] { return !coin; });
    EXPECT_NEAR(shown * FrameSeconds, 0.08f, 1.5f * FrameSeconds);
}

TEST_F(CoinFlyControllerTest, ASpriteCoinIsLargerAndStartsWhite)
{
    coins->coinSprite = Engine::Sprite::FromPixels(2, 2, std::vector<Color>(4, Color::White()), "coin");
    // Zero travel time leaves out the flight, which would end in CoinLo, so the starting colour
    // can still be read.
    coins->travelSeconds = 0.0f;
    coins->Fire(Source, 1);
    Engine::Ref<Engine::GameObject> coin = FirstCoin();
    EXPECT_EQ(coin->GetComponent<Engine::RectTransform>()->SizeDelta(), Vector2(44.0f, 44.0f));
    Engine::Ref<Engine::Image> image = coin->GetComponent<Engine::Image>();
    EXPECT_EQ(image->sprite, coins->coinSprite);
    EXPECT_TRUE(image->preserveAspect);
    // No flight steps: it shows at its start at the arrival scale, in its start colour.
    EXPECT_EQ(image->color, Color::White());
    EXPECT_EQ(coin->GetTransform()->LocalScale(), Vector3(1.3f, 1.3f, 1.3f));
    EXPECT_LE(FramesUntil([&] { return !coin; }), 6);
}

TEST_F(CoinFlyControllerTest, CoinsStandStillWhileTimeIsStopped)
{
    Engine::Time::SetTimeScale(0.0f);
    Frames(1);
    coins->Fire(Source, 3);
    Engine::Ref<Engine::RectTransform> coin = FirstCoin()->GetComponent<Engine::RectTransform>();
    const Vector2 where = coin->AnchoredPosition();
    // Thirty frames are 0.5 s of real time, well past the 0.08 s at which the third coin would
    // start with time running.
    Frames(30);
    EXPECT_EQ(coin->AnchoredPosition(), where);
    EXPECT_EQ(CoinsInFlight(), 1) << "the start delays wait too";
    Engine::Time::SetTimeScale(1.0f);
}

} // namespace
} // namespace EffectsTest
