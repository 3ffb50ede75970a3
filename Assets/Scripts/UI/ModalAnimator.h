#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class GameObject;
}

namespace Kelvaro::UI {

// The entrance of a modal that has just been shown: its backing fades in and its panel pops in from
// a smaller size, swinging just past its full size and coming to rest at it, both on unscaled time.
class ModalAnimator {
public:
    static constexpr float FadeSeconds = 0.18f;
    static constexpr float PunchSeconds = 0.32f;
    static constexpr float PanelStartScale = 0.85f;

    static void PunchIn(const Engine::Ref<Engine::GameObject>& modalRoot);

private:
    static void FadeInBacking(const Engine::Ref<Engine::GameObject>& modalRoot);
    static void PunchPanel(const Engine::Ref<Engine::GameObject>& modalRoot);
};

} // namespace Kelvaro::UI
