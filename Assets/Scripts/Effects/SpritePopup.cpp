#include "Effects/SpritePopup.h"

namespace Kelvaro::Effects {

// The popup comes with the sprite-popup effect itself.
void SpritePopup::Spawn(const Engine::Ref<Engine::RectTransform>&, Engine::Vector3,
                        const std::shared_ptr<const Engine::Sprite>&, float, float)
{
}

} // namespace Kelvaro::Effects
