#include "Effects/ThemeManager.h"

#include "Engine/GameObject.h"

namespace Kelvaro::Effects {

Engine::Ref<ThemeManager> ThemeManager::_instance;

Engine::Ref<ThemeManager> ThemeManager::Instance()
{
    return _instance;
}

void ThemeManager::Awake()
{
    if (_instance && _instance.Get() != this) {
        Engine::Object::Destroy(GetGameObject());
        return;
    }
    _instance = this;
}

// The theme catalogue comes with the theme feature itself; until then no theme is equipped, so blocks
// draw in their own colours.
std::shared_ptr<const Engine::Sprite> ThemeManager::GetSpriteForShape(const std::string&) const
{
    return nullptr;
}

std::shared_ptr<const Engine::Sprite> ThemeManager::GetSpriteForColor(const Engine::Color&) const
{
    return nullptr;
}

} // namespace Kelvaro::Effects
