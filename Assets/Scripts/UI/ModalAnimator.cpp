#include "UI/ModalAnimator.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Tween/Tweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Kelvaro::UI {

void ModalAnimator::PunchIn(const Engine::Ref<Engine::GameObject>& modalRoot)
{
    if (!modalRoot) {
        return;
    }
    FadeInBacking(modalRoot);
    PunchPanel(modalRoot);
}

void ModalAnimator::FadeInBacking(const Engine::Ref<Engine::GameObject>& modalRoot)
{
    Engine::Ref<Engine::Image> backing = modalRoot->GetComponent<Engine::Image>();
    if (!backing || !backing->raycastTarget) {
        return;
    }
    // A modal reopened during its fade would otherwise take the half-faded alpha as its own.
    Engine::Tweens::Kill(backing, true);
    const Engine::Color color = backing->color;
    if (color.a <= 0.01f) {
        return;
    }
    backing->color = Engine::Color(color.r, color.g, color.b, 0.0f);
    Engine::Tweens::Fade(Engine::Ref<Engine::Graphic>(backing), color.a, FadeSeconds)
        .SetEase(Engine::Ease::OutCubic)
        .SetUnscaled();
}

void ModalAnimator::PunchPanel(const Engine::Ref<Engine::GameObject>& modalRoot)
{
    Engine::Ref<Engine::Transform> panel = modalRoot->GetTransform()->Find("Panel");
    if (!panel) {
        panel = modalRoot->GetTransform();
    }
    Engine::Ref<Engine::RectTransform> rect = Engine::RefCast<Engine::RectTransform>(panel);
    if (!rect) {
        return;
    }
    // A punch about the start scale would leave the panel resting at 85% of its size; it must end whole,
    // also when it is reopened during an earlier entrance.
    Engine::Tweens::Kill(rect, false);
    rect->SetLocalScale({PanelStartScale, PanelStartScale, PanelStartScale});
    Engine::Tweens::ScaleFrom(rect, PanelStartScale, 1.0f, PunchSeconds).SetEase(Engine::Ease::OutBack).SetUnscaled();
}

} // namespace Kelvaro::UI
