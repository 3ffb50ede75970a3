/*
 * Declares a component whose single static call takes all the data of a score popup, so callers
 * keep no object of their own.
 */
#pragma once

#include "Engine/Component.h"
#include "Engine/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Vector3.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
// A forward declaration is enough, as the signature names the class only as a template argument.
class RectTransform;
}

namespace Kelvaro::Effects {

// The plus-and-digits score popup that pops and flies to the score.
class FloatingScore : public Engine::Component {
public:
    static void Spawn(const Engine::Ref<Engine::RectTransform>& parentLayer, Engine::Vector3 worldPos, int points,
                      const std::vector<std::shared_ptr<const Engine::Sprite>>& digits,
                      const Engine::Ref<Engine::RectTransform>& target, const std::string& caption, float durationSec,
                      float digitHeight);
};

} // namespace Kelvaro::Effects
