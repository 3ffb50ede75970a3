#include "Effects/ScreenShake.h"

#include "Engine/GameObject.h"

#include <utility>

namespace Kelvaro::Effects {

Engine::Ref<ScreenShake> ScreenShake::_instance;

Engine::Ref<ScreenShake> ScreenShake::Instance()
{
    return _instance;
}

Engine::Ref<ScreenShake> ScreenShake::EnsureInstance()
{
    if (!_instance) {
        Engine::GameObject::Create("ScreenShake_Auto")->AddComponent<ScreenShake>();
    }
    return _instance;
}

void ScreenShake::Awake()
{
    _instance = this;
}

void ScreenShake::SetTarget(Engine::Ref<Engine::RectTransform> target)
{
    _target = std::move(target);
}

// The placement hook is deliberately quiet.
void ScreenShake::ShakeForPlace() {}

// The shake itself comes with the screen-shake effect; the hooks are already called where it belongs.
void ScreenShake::ShakeForClear(int) {}

void ScreenShake::ShakeForGameOver() {}

} // namespace Kelvaro::Effects
