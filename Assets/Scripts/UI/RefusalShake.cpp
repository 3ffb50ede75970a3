#include "UI/RefusalShake.h"

#include "Engine/Objects/Transform.h"
#include "Engine/Tween/Tweens.h"

namespace Kelvaro::UI {

namespace {

constexpr int Vibrato = 10;
// No randomness: every refusal reads the same.
constexpr float Randomness = 0.0f;

} // namespace

void RefusalShake::Play(const Engine::Ref<Engine::Transform>& target)
{
    if (target) {
        Engine::Tweens::ShakeRotationAround(target, 0.0f, Seconds, Degrees, Vibrato, Randomness, true);
    }
}

} // namespace Kelvaro::UI
