#include "Effects/FloatingScore.h"

namespace Kelvaro::Effects {

// The popup comes with the floating-score effect itself.
void FloatingScore::Spawn(const Engine::Ref<Engine::RectTransform>&, Engine::Vector3, int,
                          const std::vector<std::shared_ptr<const Engine::Sprite>>&,
                          const Engine::Ref<Engine::RectTransform>&, const std::string&, float, float)
{
}

} // namespace Kelvaro::Effects
