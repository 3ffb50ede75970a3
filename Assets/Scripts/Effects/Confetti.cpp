#include "Effects/Confetti.h"

namespace Kelvaro::Effects {

// The pieces come with the confetti effect itself.
void Confetti::Burst(const Engine::Ref<Engine::RectTransform>&, Engine::Vector3, int, std::optional<Engine::Color>) {}

} // namespace Kelvaro::Effects
