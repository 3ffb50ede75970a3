#pragma once

#include "Engine/Objects/Component.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Objects/SingletonSlot.h"

#include <string>

namespace Kelvaro::UI {

// Shows what the game must tell the player in words (Engine::PlayerNotices) over every screen, one
// notice at a time; a tap puts it away and brings the next. On "PlayerNoticeBanner_Auto" for the
// whole run.
class PlayerNoticeBanner : public Engine::Component {
public:
    static constexpr const char* ObjectName = "PlayerNoticeBanner_Auto";
    // The overlay of the notice on screen.
    static constexpr const char* NoticeObjectName = "PlayerNotice";
    static constexpr int SortingOrder = 30002;

    // Start-up hook, before the first scene loads.
    static void AutoBootstrap();
    static Engine::Ref<PlayerNoticeBanner> Instance() { return _instance.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    void Show(const std::string& text);

    static Engine::SingletonSlot<PlayerNoticeBanner> _instance;
    Engine::Ref<Engine::GameObject> _shown;
};

} // namespace Kelvaro::UI
