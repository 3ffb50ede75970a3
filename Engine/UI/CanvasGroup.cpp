/*
 * Works out the alpha, interactability and raycast blocking of one object by climbing from it to
 * the root through the enabled groups. Alpha needs the whole climb, while the two flags stop at
 * the first group that says false.
 */
#include "Engine/UI/CanvasGroup.h"

#include "Engine/Objects/GameObject.h"

#include <algorithm>

namespace Engine {

namespace {

// Visits every enabled group from the object up to the root until `visit` returns false.
template <typename Visit>
void ForEachGroupUpward(const Transform& transform, Visit visit)
{
    for (const Transform* level = &transform; level != nullptr; level = level->Parent().Get()) {
        for (const Ref<CanvasGroup>& group : level->GetComponents<CanvasGroup>()) {
            if (group->Enabled() && !visit(*group)) {
                return;
            }
        }
    }
}

} // namespace

float CanvasGroup::EffectiveAlpha(const Transform& transform)
{
    float product = 1.0f;
    ForEachGroupUpward(transform, [&](const CanvasGroup& group) {
        product *= group.alpha;
        return true;
    });
    // Clamping waits for the full product: 2 and 0.5 give 1, where clamping each group first would
    // give 0.5.
    return std::clamp(product, 0.0f, 1.0f);
}

bool CanvasGroup::IsInteractable(const Transform& transform)
{
    bool interactable = true;
    ForEachGroupUpward(transform, [&](const CanvasGroup& group) {
        interactable = group.interactable;
        // Returning the flag ends the climb at the first false, so a group higher up can't
        // overwrite it with true.
        return interactable;
    });
    return interactable;
}

bool CanvasGroup::BlocksRaycasts(const Transform& transform)
{
    bool blocks = true;
    ForEachGroupUpward(transform, [&](const CanvasGroup& group) {
        blocks = group.blocksRaycasts;
        return blocks;
    });
    return blocks;
}

} // namespace Engine
