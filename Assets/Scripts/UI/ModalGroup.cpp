/*
 * Drives a canvas group's opacity, input and raycast blocking from one flag, leaving an unset
 * group alone.
 */
#include "UI/ModalGroup.h"

#include "Engine/UI/CanvasGroup.h"

namespace Kelvaro::UI {

void ModalGroup::SetShown(const Engine::Ref<Engine::CanvasGroup>& group, bool shown)
{
    if (!group) {
        return;
    }
    group->alpha = shown ? 1.0f : 0.0f;
    group->interactable = shown;
    group->blocksRaycasts = shown;
}

} // namespace Kelvaro::UI
