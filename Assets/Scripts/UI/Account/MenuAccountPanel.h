#pragma once

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Routines/Routine.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Text.h"

#include <cstddef>
#include <exception>
#include <memory>
#include <string>

namespace Kelvaro::UI {

class MenuController;

// The account part of the menu controller: the platform sign-in with its status line, account deletion
// with its confirmation panel and the menu's restart, and refer-a-friend. Holds only its scene
// references: the sign-in state is the account manager's, and the two server calls keep what they need
// in their own frames. The part lives in the controller, so their continuations hold the controller's
// handle and may find it gone (the scene was left); they then skip every control.
class MenuAccountPanel {
public:
    static constexpr const char* SignedOutText = "Sync your rewards, tokens, and coins across devices.";
    static constexpr const char* SignedInAsText = "Signed in as ";
    static constexpr const char* SignedInText = "Signed in. Your rewards, tokens, and coins are synced.";
    static constexpr const char* OpeningText = "Opening Platform Sign-In…";
    static constexpr const char* SdkMissingText = "Platform Sign-In SDK not installed yet — coming soon.";
    static constexpr const char* CancelledText = "Sign-in cancelled or failed. Try again.";
    static constexpr const char* AuthNotReadyText = "Auth not ready. Try again.";
    static constexpr const char* SignInDoneText = "Signed in! Your rewards, tokens, and coins are synced.";
    static constexpr const char* NetworkErrorText = "Network error — check your connection and try again.";
    static constexpr const char* SignInFailedText = "Sign-in failed. Try again.";
    static constexpr const char* DeletingText = "Deleting your account…";
    static constexpr const char* DeletedText = "Account deleted. Restarting…";
    static constexpr const char* DeleteFailedText = "Couldn't delete your account. Check your connection and try again.";

    // The error chain stops growing once it reaches this many characters.
    static constexpr std::size_t ErrorTextLimit = 200;
    static constexpr float RestartDelaySeconds = 1.2f;
    static constexpr float ReferPunchSeconds = 0.18f;

    // --- Set in the scene ---
    // Platform sign-in: the button whose face shows the state, and the status line.
    Engine::Ref<Engine::Button> platformSignInBtn;
    Engine::Ref<Engine::Text> platformSignInStatus;
    std::shared_ptr<const Engine::Sprite> spritePlatformSignIn;
    std::shared_ptr<const Engine::Sprite> spritePlatformSignedIn;
    // Account deletion: the button that asks, and the panel with its three views, one active at a time.
    Engine::Ref<Engine::Button> deleteAccountBtn;
    Engine::Ref<Engine::GameObject> deleteConfirmModal;
    Engine::Ref<Engine::Button> deleteConfirmBtn;
    Engine::Ref<Engine::Button> deleteCancelBtn;
    Engine::Ref<Engine::Text> deleteStatusText;
    Engine::Ref<Engine::GameObject> deleteConfirmView;
    Engine::Ref<Engine::GameObject> deleteInFlightView;
    Engine::Ref<Engine::GameObject> deleteDoneView;
    // Refer a friend.
    Engine::Ref<Engine::Button> referFriendButton;

    void RefreshPlatformSignInStatus();
    void OnPlatformSignInClicked(MenuController& menu);
    void OnDeleteAccountClicked(MenuController& menu);
    void OnDeleteCancelClicked();
    static void OnDeleteConfirmClicked(MenuController& menu);
    // Waits the delay in real time, so a paused game clock does not hold the restart, then loads the menu.
    static Engine::Routine RestartAfterDelete();
    void OnReferFriendClicked(MenuController& menu);

    // The messages of the error and of the errors it wraps (an aggregate's first one, else its own),
    // joined by " · ". No message is added once the text has reached ErrorTextLimit characters; the one
    // that crossed the limit stays whole.
    static std::string ErrorChainText(const std::exception_ptr& error);

private:
    enum class DeleteView { Confirm, InFlight, Done };

    static Engine::Task<void> SignInAsync(Engine::Ref<MenuController> menu);
    static Engine::Task<void> SignInStepsAsync(Engine::Ref<MenuController> menu);
    static void ShowSignInError(const Engine::Ref<MenuController>& menu, const std::exception_ptr& error);
    static void SetSignInStatus(const Engine::Ref<MenuController>& menu, const std::string& text);
    static Engine::Task<void> DeleteAsync(Engine::Ref<MenuController> menu);
    void ShowDeleteView(DeleteView view);
    void SetDeleteButtonsInteractable(bool interactable);
};

} // namespace Kelvaro::UI
