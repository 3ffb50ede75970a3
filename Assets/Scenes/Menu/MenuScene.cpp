/*
 * Assembles the menu scene: a canvas whose transform is the parent handed to each layout, a
 * backdrop, and a menu controller on an object of its own. Most layouts write straight into the
 * controller or one of its parts, while the leaderboard, verification and account layouts return
 * what they built and Build stores it.
 */
#include "Scenes/Menu/MenuScene.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/UI/Canvas.h"
#include "Scenes/Kits/LayoutKit.h"
#include "Scenes/Menu/MenuAccountLayout.h"
#include "Scenes/Menu/MenuDailyLayout.h"
#include "Scenes/Menu/MenuInfoPanels.h"
#include "Scenes/Menu/MenuLeaderboardLayout.h"
#include "Scenes/Menu/MenuMainLayout.h"
#include "Scenes/Menu/MenuRewardsLayout.h"
#include "Scenes/Menu/MenuShopLayout.h"
#include "Scenes/Menu/MenuVerificationLayout.h"
#include "UI/Menu/MenuController.h"

namespace Kelvaro::Scenes {

void MenuScene::Build()
{
    Engine::Ref<Engine::Canvas> canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    const Engine::Ref<Engine::Transform> root = canvas->GetTransform();
    LayoutKit::MakeBackdrop(root);
    // The controller has to exist before the layouts run, because they fill its fields through
    // references.
    Engine::Ref<UI::MenuController> menu = Engine::GameObject::Create("MenuController")->AddComponent<UI::MenuController>();
    MenuMainLayout::Build(root, *menu);
    MenuShopLayout::Build(root, menu->themeShop);
    MenuDailyLayout::Build(root, menu->daily);
    MenuInfoPanels::Build(root, *menu);
    const MenuLeaderboardLayout::Built leaderboard = MenuLeaderboardLayout::Build(root);
    menu->leaderboardModal = leaderboard.modal;
    menu->leaderboardClose = leaderboard.closeButton;
    menu->leaderboardController = leaderboard.controller;
    MenuRewardsLayout::Build(root, *menu);
    menu->rewards.verificationFlow = MenuVerificationLayout::Build(root);
    const MenuAccountLayout::Built deletion = MenuAccountLayout::Build(root);
    // This must stay a reference: with a copy, the assignments below would never reach the
    // controller's own account part.
    UI::MenuAccountPanel& account = menu->account;
    account.deleteConfirmModal = deletion.modal;
    account.deleteConfirmBtn = deletion.confirmButton;
    account.deleteCancelBtn = deletion.cancelButton;
    account.deleteStatusText = deletion.statusText;
    account.deleteConfirmView = deletion.confirmView;
    account.deleteInFlightView = deletion.inFlightView;
    account.deleteDoneView = deletion.doneView;
}

} // namespace Kelvaro::Scenes
