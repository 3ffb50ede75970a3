#include "Effects/Progression/ThemeManager.h"

#include "Engine/Objects/GameObject.h"

namespace Kelvaro::Effects {

Engine::SingletonSlot<ThemeManager> ThemeManager::_instance;

Engine::Ref<ThemeManager> ThemeManager::Instance()
{
    return _instance.Get();
}

void ThemeManager::Awake()
{
    if (!_instance.Claim(*this)) {
        return;
    }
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
