/*
 * Builds the invite link, wraps it in a share text and offers that text to other apps, falling
 * back to the clipboard. ShareForCurrentPlayer gathers the stored score and account id and passes
 * them to ShareReferral, which builds the text once so that the sheet and the clipboard carry the
 * same words. No state is kept between calls.
 */
#include "Backend/InviteShareService.h"

#include "Backend/AuthManager.h"
#include "Backend/ServiceSettings.h"

#include "Engine/Base/Log.h"
#include "Engine/Loop/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/Text/TextFormat.h"
#include "Engine/Text/Url.h"
#include "Platform/Android/Activity.h"
#include "Platform/Android/Intent.h"

#include <exception>

namespace Kelvaro::Backend {

namespace {

constexpr const char* ShareSubject = "Kelvaro — earn real gift cards";
constexpr const char* ChooserTitle = "Share Kelvaro";
constexpr const char* SharedToast = "Share sheet opened";
constexpr const char* CopiedToast = "Couldn't open share sheet — link copied to clipboard.";

} // namespace

std::string InviteShareService::BuildReferralUrl(const std::optional<std::string>& referrerUid)
{
    // A missing id and an empty one are treated alike. With the id "a1" the link ends in
    // "&referrer=ref_a1"; without one it ends in "&referrer=anon".
    const std::string code = referrerUid && !referrerUid->empty() ? "ref_" + *referrerUid : "anon";
    return "https://" + ServiceSettings::Get().storeHost + "/store/apps/details?id=" + PackageName + "&referrer=" + Engine::Url::Escape(code);
}

std::string InviteShareService::BuildShareMessage(int highScore, const std::string& referralUrl)
{
    // A score of 0, which is also what a player with no stored score gets, picks the opening
    // without a number; from 1 up the score is quoted.
    const std::string head = highScore < 1 ? "I'm playing Kelvaro — Tarvik meets slot machine vibes 🎰"
                                           : "I just hit " + Engine::TextFormat::GroupDigits(highScore) + " on Kelvaro! 🎰";
    return head + "\n\nEarn real gift cards while you play (Amazon, Walmart, Target, Starbucks, more).\n\nGet the game here:\n"
        + referralUrl + "\n\nUse my link and we both get bonus tokens!";
}

bool InviteShareService::ShareReferral(int highScore, const std::optional<std::string>& referrerUid, std::string& toastMessage)
{
    const std::string shareText = BuildShareMessage(highScore, BuildReferralUrl(referrerUid));
    try {
        // Success is reported once this call has returned. If it throws a standard exception,
        // control drops past the handler to the clipboard copy below, and the result is false.
        OpenShareSheet(shareText);
        toastMessage = SharedToast;
        return true;
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[InviteShareService] Android share failed: ") + error.what());
    }
    Engine::Application::SetClipboardText(shareText);
    toastMessage = CopiedToast;
    return false;
}

bool InviteShareService::ShareForCurrentPlayer(std::string& toastMessage)
{
    return ShareReferral(Engine::PlayerPrefs::GetInt(HighScoreKey, 0), CurrentAccountId(), toastMessage);
}

void InviteShareService::OpenShareSheet(const std::string& shareText)
{
    Platform::Android::Intent send;
    send.SetAction(Platform::Android::Intent::ActionSend);
    send.SetType("text/plain");
    send.PutExtra(Platform::Android::Intent::ExtraText, shareText);
    send.PutExtra(Platform::Android::Intent::ExtraSubject, ShareSubject);
    // Errors are not caught here: ShareReferral relies on them to choose the clipboard.
    Platform::Android::Activity::Current().StartActivity(Platform::Android::Intent::CreateChooser(send, ChooserTitle));
}

std::optional<std::string> InviteShareService::CurrentAccountId()
{
    // A failed account lookup must not stop the share, so it is logged and the link goes out as
    // "anon", just as when nobody is signed in.
    try {
        const Engine::Ref<AuthManager> auth = AuthManager::Instance();
        if (auth) {
            if (const std::optional<Platform::Backend::User> user = auth->CurrentUser()) {
                return user->UserId;
            }
        }
    } catch (const std::exception& error) {
        Engine::Log::Warning(std::string("[InviteShareService] reading the account id failed: ") + error.what());
    }
    return std::nullopt;
}

} // namespace Kelvaro::Backend
