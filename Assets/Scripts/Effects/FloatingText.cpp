#include "Effects/FloatingText.h"

namespace Kelvaro::Effects {

// The popups come with the floating-text effect itself.
void FloatingText::Spawn(const Engine::Ref<Engine::RectTransform>&, Engine::Vector3, const std::string&, Engine::Color,
                         int, float)
{
}

void FloatingText::SpawnFlyToTarget(const Engine::Ref<Engine::RectTransform>&, Engine::Vector3, const std::string&,
                                    Engine::Color, const Engine::Ref<Engine::RectTransform>&, int, float)
{
}

} // namespace Kelvaro::Effects
