/*
 * Finds the board's frame by climbing from a rectangle through its parents until a name matches or
 * the chain ends.
 */
#include "Effects/Feedback/BoardFrame.h"

namespace Kelvaro::Effects {

Engine::Ref<Engine::RectTransform> BoardFrame::Enclosing(Engine::Ref<Engine::RectTransform> rect)
{
    for (; rect; rect = Engine::RefCast<Engine::RectTransform>(rect->Parent())) {
        if (rect->Name() == Name) {
            return rect;
        }
    }
    return {};
}

} // namespace Kelvaro::Effects
