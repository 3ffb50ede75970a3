/*
 * Gathers the play scene's object handles in one plain struct without methods, so the manager and
 * its helpers reach a view through a single member. A user has to test a handle before calling
 * through it, as the spin does with the reel rack. The view classes are only forward-declared
 * here, so code that calls one must include that class's own header. The popup pictures are shared
 * and const: holding one here keeps it alive but gives no way to change it.
 */
#pragma once

#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"

#include <memory>

namespace Engine {
class RectTransform;
class Text;
class Transform;
}

namespace Kelvaro::UI {
class BetSelector;
class BuyPowerButton;
class GameOverModal;
class HudController;
class JackpotLadderController;
class LevelBarController;
class LevelUpModal;
class MissionsPanel;
class PayoutBannerController;
}

namespace Kelvaro::Effects {
class CoinFlyController;
}

namespace Kelvaro::Gameplay {

class GridController;
class ReelRackController;

// The play scene's views, widgets, popup pictures and anchors the game manager drives: filled by the
// Play scene's builders before the manager starts, each may be unset.
struct PlayViews {
    // Gameplay controllers
    Engine::Ref<GridController> gridController;
    // A spin waits for this rack's animation before it deals the tray; while this is unset, the
    // spin deals without that wait.
    Engine::Ref<ReelRackController> reelRackController;
    // UI controllers
    Engine::Ref<UI::HudController> hud;
    Engine::Ref<UI::JackpotLadderController> jackpotLadder;
    Engine::Ref<UI::PayoutBannerController> payoutBanner;
    Engine::Ref<UI::LevelBarController> levelBar;
    Engine::Ref<UI::LevelUpModal> levelUpModal;
    Engine::Ref<UI::MissionsPanel> missionsPanel;
    Engine::Ref<UI::BetSelector> betSelector;
    Engine::Ref<UI::BuyPowerButton> buyPowerButton;
    Engine::Ref<UI::GameOverModal> gameOverModal;
    // Effects
    Engine::Ref<Effects::CoinFlyController> coinFly;
    Engine::Ref<Engine::RectTransform> flyLayer;
    // Score popups
    std::shared_ptr<const Engine::Sprite> popupGood;
    std::shared_ptr<const Engine::Sprite> popupGoodJob;
    std::shared_ptr<const Engine::Sprite> popupAwesome;
    std::shared_ptr<const Engine::Sprite> popupIncredible;
    std::shared_ptr<const Engine::Sprite> popupGold;
    std::shared_ptr<const Engine::Sprite> popupRainbow;
    std::shared_ptr<const Engine::Sprite> popupZap;
    std::shared_ptr<const Engine::Sprite> popupNewBest;
    std::shared_ptr<const Engine::Sprite> popupMatchX2;
    std::shared_ptr<const Engine::Sprite> popupBoom;
    // Diagnostics
    Engine::Ref<Engine::Text> diagnosticText;
    // VFX anchors
    Engine::Ref<Engine::Transform> reelRackAnchor;
    Engine::Ref<Engine::Transform> gridAnchor;
};

} // namespace Kelvaro::Gameplay
