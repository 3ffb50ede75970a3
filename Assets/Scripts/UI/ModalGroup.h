#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class CanvasGroup;
}

namespace Kelvaro::UI {

// A modal shown and hidden through its canvas group only: seen, tappable and blocking, or none of these.
class ModalGroup {
public:
    static void SetShown(const Engine::Ref<Engine::CanvasGroup>& group, bool shown);
};

} // namespace Kelvaro::UI
