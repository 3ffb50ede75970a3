#pragma once

#include "Engine/Base/Color.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Base/Vector2.h"
#include "Engine/Base/Vector3.h"

#include <memory>

namespace Engine {
class RectTransform;
}

namespace Kelvaro::Effects {

// Coins flying in short arcs from where they were won to the coin counter, on a UI layer. Each coin is
// an object of its own, moved by a routine on this controller and destroyed when it arrives.
class CoinFlyController : public Engine::Component {
public:
    static constexpr float Stagger = 0.04f;
    static constexpr float ArcHeight = 60.0f;
    static constexpr float ArrivalScale = 1.3f;
    static constexpr float ArrivalSeconds = 0.08f;
    static constexpr float SpriteCoinSize = 44.0f;
    static constexpr float PlainCoinSize = 28.0f;
    static constexpr Engine::Color CoinHi = Engine::Color::FromBytes(255, 227, 122, 255);
    static constexpr Engine::Color CoinLo = Engine::Color::FromBytes(212, 160, 32, 255);

    // --- Set in the scene ---
    Engine::Ref<Engine::RectTransform> target;
    Engine::Ref<Engine::RectTransform> flyLayer;
    std::shared_ptr<const Engine::Sprite> coinSprite;
    int maxCoins = 24;
    // Seconds of scaled game time.
    float travelSeconds = 0.7f;

    // Flies clamp(count, 1, maxCoins) coins, 0.04 s apart; the first is placed inside this call.
    void Fire(Engine::Vector3 sourceWorldPos, int count);

private:
    Engine::Routine FlyOne(Engine::Vector3 sourceWorldPos, float delay);
    Engine::Ref<Engine::GameObject> MakeCoin() const;
    Engine::Vector2 WorldToAnchored(Engine::Vector3 worldPos) const;
};

} // namespace Kelvaro::Effects
