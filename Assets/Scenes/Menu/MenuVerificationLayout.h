#pragma once

#include "Engine/Objects/Ref.h"

namespace Engine {
class Transform;
}

namespace Kelvaro::UI {
class VerificationFlowController;
}

namespace Kelvaro::Scenes {

// The redemption modal of the menu: one view per step of the verification flow (the adult
// attestation, the phone number, the SMS code, the e-mail address, the confirmation, the wait, the
// success and the failure) over the status line, all wired to the flow it returns.
class MenuVerificationLayout {
public:
    static Engine::Ref<UI::VerificationFlowController> Build(const Engine::Ref<Engine::Transform>& root);
};

} // namespace Kelvaro::Scenes
