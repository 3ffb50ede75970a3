#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"

namespace Kelvaro::Effects {

// The persistent holder of the tutorial-done flag.
class TutorialManager : public Engine::Component {
public:
    static constexpr const char* PrefTutorialDone = "kr_tutorial_done_v1";

    static Engine::Ref<TutorialManager> Instance();

    bool IsActive() const { return _isActive; }
    // Stores the flag, saves the store and ends the tutorial.
    void MarkDone();

protected:
    void Awake() override;

private:
    static Engine::SingletonSlot<TutorialManager> _instance;
    bool _isActive = false;
};

} // namespace Kelvaro::Effects
