/*
 * Runs the menu's account actions: platform sign-in, account deletion with its three views, and
 * the invite share. The sign-in and delete handlers start a task and do not wait for it; the task
 * holds the menu by handle and tests it after an await before touching a widget, as the menu may
 * be destroyed meanwhile. What belongs to the account rather than the screen, storing the server's
 * balance or clearing local state, is done even when the menu is gone. Failures end as a status
 * text in the panel and an error in the log.
 */
#include "UI/Account/MenuAccountPanel.h"

#include "Backend/AccountService.h"
#include "Backend/AuthManager.h"
#include "Backend/InviteShareService.h"
#include "Backend/PlatformSignInBridge.h"
#include "Effects/Audio/AudioManager.h"
#include "Engine/Base/Log.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Routines/WaitForSecondsRealtime.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/UI/Image.h"
#include "Platform/Backend/BackendError.h"
#include "UI/Menu/MenuController.h"
#include "Backend/TokenWallet.h"
#include "UI/SceneRefs.h"

#include <optional>

namespace Kelvaro::UI {

namespace {

using Backend::AuthManager;
using Platform::Backend::BackendError;

void SetInteractable(const Engine::Ref<Engine::Button>& button, bool interactable)
{
    // A button left unset in the scene is passed over, so callers need no test of their own.
    if (button) {
        button->interactable = interactable;
    }
}

void SetActive(const Engine::Ref<Engine::GameObject>& view, bool active)
{
    if (view) {
        view->SetActive(active);
    }
}

// The errors an error wraps: an aggregate's first one, or the error's own inner one; none ends the chain.
std::exception_ptr InnerOf(const std::exception_ptr& error)
{
    const std::vector<std::exception_ptr> inner = BackendError::InnerErrorsOf(error);
    return inner.empty() ? nullptr : inner.front();
}

bool MentionsNetwork(const std::string& text)
{
    // Lower-cased first, so "Network" and "NETWORK" match as well.
    return Engine::TextFormat::ToLowerInvariant(text).find("network") != std::string::npos;
}

} // namespace

void MenuAccountPanel::RefreshPlatformSignInStatus()
{
    const Engine::Ref<AuthManager> auth = AuthManager::Instance();
    const std::optional<Platform::Backend::User> user = auth ? auth->CurrentUser() : std::nullopt;
    // An anonymous user counts as signed out, so the button stays on offer for linking a real
    // account.
    const bool signedIn = user && !user->IsAnonymous;
    if (platformSignInBtn) {
        const Engine::Ref<Engine::Image> image = platformSignInBtn->GetComponent<Engine::Image>();
        const std::shared_ptr<const Engine::Sprite>& sprite = signedIn ? spritePlatformSignedIn : spritePlatformSignIn;
        // Without a sprite for the new state the button keeps the picture it has.
        if (image && sprite) {
            image->sprite = sprite;
        }
    }
    if (!signedIn) {
        SceneRefs::SetText(platformSignInStatus, SignedOutText);
    } else {
        // An account without an email gets the plain text, not a sentence that breaks off before
        // the address.
        SceneRefs::SetText(platformSignInStatus, user->Email.empty() ? std::string(SignedInText) : SignedInAsText + user->Email);
    }
    SetInteractable(platformSignInBtn, !signedIn);
}

void MenuAccountPanel::OnPlatformSignInClicked(MenuController& menu)
{
    if (menu.ClickLocked()) {
        return;
    }
    MenuController::PlayClick();
    // Nobody awaits this task, so what the sign-in steps throw is caught inside SignInAsync and
    // shown there.
    SignInAsync(&menu).Forget();
}

Engine::Task<void> MenuAccountPanel::SignInAsync(Engine::Ref<MenuController> menu)
{
    SetSignInStatus(menu, OpeningText);
    // Not interactable until the sign-in ends: a second tap cannot start a second run.
    SetInteractable(menu->account.platformSignInBtn, false);
    try {
        const Engine::Task<void> steps = SignInStepsAsync(menu);
        co_await steps;
    } catch (...) {
        ShowSignInError(menu, std::current_exception());
    }
    if (menu) {
        SetInteractable(menu->account.platformSignInBtn, true);
    }
}

Engine::Task<void> MenuAccountPanel::SignInStepsAsync(Engine::Ref<MenuController> menu)
{
    if (!Backend::PlatformSignInBridge::IsSdkAvailable) {
        SetSignInStatus(menu, SdkMissingText);
        co_return;
    }
    const Engine::Task<std::optional<Backend::PlatformSignInBridge::Tokens>> signingIn = Backend::PlatformSignInBridge::SignInAsync();
    const std::optional<Backend::PlatformSignInBridge::Tokens> tokens = co_await signingIn;
    // No tokens means the player backed out: that gets its own text and is not treated as an
    // error.
    if (!tokens) {
        SetSignInStatus(menu, CancelledText);
        co_return;
    }
    const Engine::Ref<AuthManager> auth = AuthManager::Instance();
    if (!auth) {
        SetSignInStatus(menu, AuthNotReadyText);
        co_return;
    }
    // Yields the signed-in account or fails; a failure is the caller's to show.
    const Engine::Task<Platform::Backend::User> linking = auth->LinkOrSignInPlatformAsync(tokens->first, tokens->second);
    co_await linking;
    // This refresh writes to the same status label as the next call, so it has to come first or it
    // would replace the done text.
    if (menu) {
        menu->account.RefreshPlatformSignInStatus();
    }
    SetSignInStatus(menu, SignInDoneText);
    // The server's balance is the player's even when the menu has been left meanwhile.
    const Engine::Task<void> storing = Backend::TokenWallet::StoreServerBalanceAsync();
    co_await storing;
    if (menu) {
        // Waits for the store above, so the menu shows the server's balance and not the one from
        // before the sign-in.
        menu->RefreshBalances();
    }
}

void MenuAccountPanel::ShowSignInError(const Engine::Ref<MenuController>& menu, const std::exception_ptr& error)
{
    const std::string text = ErrorChainText(error);
    Engine::Log::Error("[Menu] Platform sign-in error: " + text);
    // The whole chain is searched, because the network failure may be an inner error under a
    // general outer message.
    SetSignInStatus(menu, MentionsNetwork(text) ? NetworkErrorText : SignInFailedText);
}

void MenuAccountPanel::SetSignInStatus(const Engine::Ref<MenuController>& menu, const std::string& text)
{
    if (menu) {
        SceneRefs::SetText(menu->account.platformSignInStatus, text);
    }
}

std::string MenuAccountPanel::ErrorChainText(const std::exception_ptr& error)
{
    std::string text;
    // The length is tested before a message is added and nothing is cut, so the text can pass the
    // limit: with a limit of 200 and 150 units so far, a message of 100 still goes in and makes
    // 253 with the separator. A null error gives an empty text.
    for (std::exception_ptr current = error; current && Engine::TextFormat::Utf16Length(text) < ErrorTextLimit; current = InnerOf(current)) {
        if (!text.empty()) {
            text += " · ";
        }
        text += Engine::Log::MessageOf(current);
    }
    return text;
}

void MenuAccountPanel::OnDeleteAccountClicked(MenuController& menu)
{
    if (menu.ClickLocked()) {
        return;
    }
    // The modal keeps its state while hidden, so the view, the text and the buttons left by an
    // earlier attempt are reset before it is shown.
    ShowDeleteView(DeleteView::Confirm);
    SceneRefs::SetText(deleteStatusText, "");
    SetDeleteButtonsInteractable(true);
    MenuController::Show(deleteConfirmModal);
}

void MenuAccountPanel::OnDeleteCancelClicked() { MenuController::Hide(deleteConfirmModal); }

void MenuAccountPanel::OnDeleteConfirmClicked(MenuController& menu) { DeleteAsync(&menu).Forget(); }

Engine::Task<void> MenuAccountPanel::DeleteAsync(Engine::Ref<MenuController> menu)
{
    // Both buttons go off for the length of the request, so it can be neither sent twice nor
    // cancelled halfway.
    menu->account.SetDeleteButtonsInteractable(false);
    menu->account.ShowDeleteView(DeleteView::InFlight);
    SceneRefs::SetText(menu->account.deleteStatusText, DeletingText);
    const Engine::Ref<Effects::AudioManager> audio = Effects::AudioManager::Instance();
    if (audio) {
        audio->PlayClick();
    }
    // Stays false when the call throws, so an exception and a plain refusal lead to the same
    // failure view below.
    bool deleted = false;
    try {
        const Engine::Task<bool> deleting = Backend::AccountService::Instance().DeleteAccountAsync();
        deleted = co_await deleting;
    } catch (...) {
        Engine::Log::Error("[MenuController] DeleteAccount threw: " + Engine::Log::MessageOf(std::current_exception()));
    }
    // The account is gone whether or not the menu still stands: its local state goes with it.
    if (deleted) {
        Backend::AccountService::ClearLocalState();
    }
    if (!menu) {
        co_return;
    }
    // The panel is part of the menu, so this reference is taken only after the await and the test;
    // one taken earlier could outlive the menu.
    MenuAccountPanel& panel = menu->account;
    if (deleted) {
        panel.ShowDeleteView(DeleteView::Done);
        SceneRefs::SetText(panel.deleteStatusText, DeletedText);
        // The buttons stay off here, since the menu scene is about to be loaded again.
        menu->StartRoutine(menu->RestartAfterDelete());
        co_return;
    }
    panel.ShowDeleteView(DeleteView::Confirm);
    SceneRefs::SetText(panel.deleteStatusText, DeleteFailedText);
    // Back to the confirm view with live buttons, so the player can try again or cancel.
    panel.SetDeleteButtonsInteractable(true);
    if (audio) {
        audio->PlayError();
    }
}

Engine::Routine MenuAccountPanel::RestartAfterDelete()
{
    // The pause leaves the done view on screen long enough to be read before the scene is
    // replaced.
    co_await Engine::WaitForSecondsRealtime(RestartDelaySeconds);
    Engine::SceneManager::LoadScene(MenuController::MenuSceneName);
}

void MenuAccountPanel::ShowDeleteView(DeleteView view)
{
    // Each view is compared with the one asked for, so showing one hides the other two.
    SetActive(deleteConfirmView, view == DeleteView::Confirm);
    SetActive(deleteInFlightView, view == DeleteView::InFlight);
    SetActive(deleteDoneView, view == DeleteView::Done);
}

void MenuAccountPanel::SetDeleteButtonsInteractable(bool interactable)
{
    SetInteractable(deleteConfirmBtn, interactable);
    SetInteractable(deleteCancelBtn, interactable);
}

void MenuAccountPanel::OnReferFriendClicked(MenuController& menu)
{
    if (menu.ClickLocked()) {
        return;
    }
    MenuController::PlayClick();
    MenuController::PunchButton(referFriendButton, ReferPunchSeconds, true);
    std::string message;
    // The share call receives the message by reference, and the text is logged whether or not the
    // share was launched.
    const bool launched = Backend::InviteShareService::ShareForCurrentPlayer(message);
    Engine::Log::Info("[Menu] Refer-a-friend share · launched=" + Engine::TextFormat::BoolText(launched) + " · " + message);
}

} // namespace Kelvaro::UI
