/*
 * Throws a burst of confetti squares from a point under a layer. Burst picks a colour per piece
 * and starts one routine for each on a runner component, which is needed because this class has no
 * instance to host routines. Each routine builds its piece, integrates its motion until its life
 * ends, and destroys it.
 */
#include "Effects/Feedback/Confetti.h"

#include "Effects/Feedback/ConfettiRunner.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Base/Random.h"
#include "Engine/Loop/Time.h"
#include "Engine/UI/CanvasGroup.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Engine/Routines/WaitForNextFrame.h"

#include <cmath>

namespace Kelvaro::Effects {

namespace {

constexpr float TwoPi = 6.2831855f;

} // namespace

void Confetti::Burst(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 sourceWorldPos, int count,
                     std::optional<Engine::Color> tint)
{
    if (!parentLayer || count < 1) {
        return;
    }
    Engine::Ref<ConfettiRunner> runner = RunnerOf(parentLayer);
    for (int i = 0; i < count; ++i) {
        // A given tint colours every piece alike. The 7 is the palette's size and has to change
        // with it, as the result is used as an index.
        const Engine::Color color =
            tint ? *tint : DefaultPalette[static_cast<std::size_t>(Engine::Random::Range(0, 7))];
        runner->StartRoutine(SpawnOne(parentLayer, sourceWorldPos, color));
    }
}

Engine::Ref<ConfettiRunner> Confetti::RunnerOf(const Engine::Ref<Engine::RectTransform>& parentLayer)
{
    // A runner anywhere below the layer is reused, so repeated bursts do not pile up host objects.
    if (Engine::Ref<ConfettiRunner> existing = parentLayer->GetComponentInChildren<ConfettiRunner>(true)) {
        return existing;
    }
    Engine::Ref<Engine::GameObject> host = Engine::GameObject::Create("ConfettiRunner");
    host->GetTransform()->SetParent(parentLayer, false);
    return host->AddComponent<ConfettiRunner>();
}

// Integrated per frame on scaled time: velocity under gravity, spin, and a fade of 1 - p².
Engine::Routine Confetti::SpawnOne(Engine::Ref<Engine::RectTransform> parentLayer, Engine::Vector3 sourceWorldPos,
                                   Engine::Color color)
{
    // The parameters are taken by value because the routine outlives the call that starts it;
    // references could dangle after the first wait.
    Engine::Ref<Engine::GameObject> piece =
        Engine::GameObject::Create<Engine::RectTransform, Engine::Image, Engine::CanvasGroup>("Confetti");
    Engine::Ref<Engine::RectTransform> rect = piece->GetComponent<Engine::RectTransform>();
    rect->SetParent(parentLayer, false);
    const float size = Engine::Random::Range(14.0f, 24.0f);
    rect->SetSizeDelta({size, size});
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchorMin({0.5f, 0.5f});
    rect->SetAnchorMax({0.5f, 0.5f});
    // Placed in world space after the anchors and pivot are set, since the anchored position read
    // below is relative to them.
    rect->SetPosition(sourceWorldPos);
    rect->SetLocalRotationZ(Engine::Random::Range(0.0f, 360.0f));

    Engine::Ref<Engine::Image> image = piece->GetComponent<Engine::Image>();
    image->color = color;
    image->raycastTarget = false;
    Engine::Ref<Engine::CanvasGroup> group = piece->GetComponent<Engine::CanvasGroup>();
    group->alpha = 1.0f;

    const float angle = Engine::Random::Range(0.0f, TwoPi);
    const float speed = Engine::Random::Range(280.0f, 520.0f);
    const float lift = Engine::Random::Range(80.0f, 220.0f);
    // Directions cover the full circle, with extra upward speed. A piece shot straight up at 400
    // with lift 150 starts at 550 and, losing 980 to gravity in 0.7 s, ends falling at about 430.
    Engine::Vector2 velocity{std::cos(angle) * speed, std::sin(angle) * speed + lift};
    const float spin = Engine::Random::Range(-720.0f, 720.0f);

    float t = 0.0f;
    Engine::Vector2 position = rect->AnchoredPosition();
    // The piece can vanish during a wait, for instance along with its layer, so it is tested
    // before each step.
    while (t < LifeSeconds && piece) {
        const float dt = Engine::Time::DeltaTime();
        t += dt;
        velocity.y -= Gravity * dt;
        position += velocity * dt;
        rect->SetAnchoredPosition(position);
        rect->SetLocalRotationZ(rect->LocalRotationZ() + spin * dt);
        const float p = t / LifeSeconds;
        // The fade starts slowly: at half its life a piece still has alpha 0.75.
        group->alpha = 1.0f - p * p;
        co_await Engine::WaitForNextFrame();
    }
    Engine::Object::Destroy(piece);
}

} // namespace Kelvaro::Effects
