#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/Ref.h"
#include "Platform/Ads/ShowCompletionState.h"

#include <functional>
#include <string>

namespace Engine {
class Text;
}

namespace Platform::Ads {

// A shown interstitial or rewarded video: a full-screen "AD" card over everything, counting down in
// unscaled time. It ends by itself when the count reaches 0, or early through its close control
// (SKIPPED); a tap on the card is a click. It removes itself when it ends.
class AdScreen : public Engine::Component {
public:
    using Ended = std::function<void(ShowCompletionState state)>;

    struct Spec {
        std::string placementId;
        bool testMode = true;
        float seconds = 5.0f;
        // What running to the end reports.
        ShowCompletionState endState = ShowCompletionState::Completed;
        Ended onEnded;
        std::function<void()> onClicked;
    };

    static constexpr const char* ObjectName = "AdNetwork_Screen";

    static Engine::Ref<AdScreen> Open(Spec spec);

    const std::string& PlacementId() const { return _spec.placementId; }
    float SecondsLeft() const { return _secondsLeft; }
    // The close control.
    void Close();

protected:
    void Update() override;

private:
    void Build();
    void ShowCount();
    void End(ShowCompletionState state);

    Spec _spec;
    float _secondsLeft = 0.0f;
    bool _ended = false;
    Engine::Ref<Engine::Text> _count;
};

} // namespace Platform::Ads
