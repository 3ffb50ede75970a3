#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"

namespace Kelvaro::Effects {

// The persistent holder of the tutorial flags on "TutorialManager_Auto": whether a tutorial runs now, and
// whether the player has finished it, which lives only in the preference store and survives relaunches.
class TutorialManager : public Engine::Component {
public:
    static constexpr const char* ObjectName = "TutorialManager_Auto";

    static Engine::Ref<TutorialManager> Instance();
    // Start-up hook, before the first scene loads: the service, kept across scenes.
    static void AutoBootstrap();

    bool IsActive() const { return _isActive; }
    void SetActive(bool active) { _isActive = active; }
    // Reads the store on each call: only a stored 1 is done.
    bool IsDone() const;
    // Stores the flag, saves the store and ends the tutorial.
    void MarkDone();
    // Clears the stored flag, saves the store and ends the tutorial.
    void Reset();

protected:
    void Awake() override;

private:
    static constexpr const char* PrefDone = "kr_tutorial_done_v1";

    static Engine::SingletonSlot<TutorialManager> _instance;

    void StoreDone(int value);

    bool _isActive = false;
};

} // namespace Kelvaro::Effects
