#pragma once

#include <optional>
#include <string>

namespace Kelvaro::Backend {

// The player's invite: a store link whose referrer value carries the inviter's account id, inside a
// short share text, handed to the system share sheet (or, when none opens, to the clipboard).
class InviteShareService {
public:
    static constexpr const char* PackageName = "io.ondrel.kelvaro";
    // The best single-game score, kept by the game manager.
    static constexpr const char* HighScoreKey = "kr_high_score";

    InviteShareService() = delete;

    // The listing link on the configured store host, with "ref_" and the account id, or "anon" without
    // one, escaped as its referrer value.
    static std::string BuildReferralUrl(const std::optional<std::string>& referrerUid);
    static std::string BuildShareMessage(int highScore, const std::string& referralUrl);

    // True when the share sheet opened; toastMessage always says what happened.
    static bool ShareReferral(int highScore, const std::optional<std::string>& referrerUid, std::string& toastMessage);
    // The same for the stored best score and the signed-in account.
    static bool ShareForCurrentPlayer(std::string& toastMessage);

private:
    static void OpenShareSheet(const std::string& shareText);
    static std::optional<std::string> CurrentAccountId();
};

} // namespace Kelvaro::Backend
