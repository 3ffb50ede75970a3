/*
 * Follows an install referrer from the platform client through the account manager's start-up to
 * the server's redeem call and the stored token balance. The referral step runs after sign-in and
 * marks the referrer as checked in the player prefs, so a later launch does not redeem it again.
 * Tests set the referrer before bootstrapping, then pump frames until the expected outcome is
 * logged.
 */
#include <gtest/gtest.h>

#include "Support/LiveBackendFixture.h"

#include "Backend/AuthManager.h"
#include "Backend/BackendInit.h"
#include "Backend/PlayInstallReferrerReader.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Platform/Android/InstallReferrerClient.h"
#include "Platform/Backend/Auth.h"
#include "Platform/Backend/BackendApp.h"

using Kelvaro::Backend::AuthManager;
using Kelvaro::Backend::PlayInstallReferrerReader;
using Platform::Android::InstallReferrerClient;
using Platform::Android::InstallReferrerSettings;

namespace {

class InstallReferralTest : public EngineTest::LiveBackendFixture {
protected:
    void TearDown() override
    {
        // The referrer settings are static and would otherwise reach the launches of later tests.
        InstallReferrerClient::Configure({});
        LiveBackendFixture::TearDown();
    }

    // An account made on another device, to be the inviter.
    std::string InviterOnAnotherDevice()
    {
        std::filesystem::create_directories(server->Folder() / "inviter");
        Platform::Backend::BackendApp::Configure(server->BaseUrl(), server->Folder() / "inviter");
        const std::string uid = FramesUntilDone(Platform::Backend::Auth::DefaultInstance().SignInAnonymouslyAsync()).UserId;
        // A separate data folder gives the invitee a session of its own. The client is left
        // pointing here with no account yet, so the next launch is a first one.
        std::filesystem::create_directories(server->Folder() / "invitee");
        Platform::Backend::BackendApp::Configure(server->BaseUrl(), server->Folder() / "invitee");
        return uid;
    }

    // A launch with this install referrer, until the referral step has logged its outcome.
    void LaunchWithReferrer(std::optional<std::string> referrer, const std::string& outcome)
    {
        InstallReferrerSettings settings;
        settings.referrer = std::move(referrer);
        InstallReferrerClient::Configure(settings);
        AuthManager::AutoBootstrap();
        FramesUntil([&] { return LogContains(outcome); });
    }

    // The default of -7 stands for a balance that was never written, which keeps it apart from a
    // stored 0.
    static int StoredTokens() { return Engine::PlayerPrefs::GetInt("kr_tokens", -7); }
    static bool Checked() { return PlayInstallReferrerReader::AlreadyChecked(); }
};

} // namespace

TEST_F(InstallReferralTest, AnInvitedInstallRedeemsOnceAndTakesTheServerBalance)
{
    const std::string inviter = InviterOnAnotherDevice();
    // The ampersand before ref_ is percent-encoded as %26, and the inviter's uid must still come
    // out whole.
    const std::string raw = "utm_source=share%26ref_" + inviter;
    LaunchWithReferrer(raw, "[AuthManager] redeemReferral → success=");
    EXPECT_TRUE(LogContains("[AuthManager] install referrer parsed · uid=" + inviter + " → calling redeemReferral"));
    EXPECT_TRUE(LogContains("[AuthManager] redeemReferral → success=True"));
    // The referral pays once the invitee has played; until then the server's balance is 0, and taken.
    FramesUntil([] { return StoredTokens() == 0; });
    EXPECT_TRUE(Checked());

    Engine::Object::Destroy(AuthManager::Instance()->GetGameObject());
    Frames(1);
    Kelvaro::Backend::BackendInit::ResetForTests();
    LaunchWithReferrer(raw, "[AuthManager] install referrer already checked — skipping redeem");
    // The log spans both launches, so a count of 1 means the second one did not redeem.
    EXPECT_EQ(RecordedLog().Count(Engine::LogLevel::Info, "[AuthManager] redeemReferral → "), 1u);
}

TEST_F(InstallReferralTest, NoCodeOrTheOwnAccountAsksTheServerNothing)
{
    // Blanks after ref_ count as no code, and the referrer is still marked as checked.
    LaunchWithReferrer("ref_   ", "[AuthManager] no referral UID found in install referrer · raw='ref_   '");
    EXPECT_TRUE(Checked());

    // Clears the checked mark; with it in place, the next launch would skip the referrer before
    // comparing accounts.
    Engine::PlayerPrefs::DeleteAll();
    Engine::Object::Destroy(AuthManager::Instance()->GetGameObject());
    Frames(1);
    Kelvaro::Backend::BackendInit::ResetForTests();
    // Signing in ahead of the launch makes the uid known in time to build a referrer from it.
    const std::string own = FramesUntilDone(Platform::Backend::Auth::DefaultInstance().SignInAnonymouslyAsync()).UserId;
    LaunchWithReferrer("ref_" + own, "[AuthManager] install referrer matches own UID, skipping (self-referral) · uid=" + own);
    EXPECT_FALSE(LogContains("redeemReferral → "));
    EXPECT_EQ(StoredTokens(), -7);
}

TEST_F(InstallReferralTest, AnOutsideReferrerReachesTheLogCappedAndWithoutControlCharacters)
{
    // The referrer is text from outside the game. The line break could pass for a log line of its
    // own, the escape character could steer a terminal, and 5000 letters test the cap, which must
    // leave fewer than 1000 in a row.
    const std::string hostile = "campaign\n[AuthManager] forged line\x1b[31m" + std::string(5000, 'x');
    LaunchWithReferrer(hostile, "[AuthManager] no referral UID found in install referrer");
    EXPECT_FALSE(LogContains("\n[AuthManager] forged line"));
    EXPECT_FALSE(LogContains("\x1b"));
    EXPECT_FALSE(LogContains(std::string(1000, 'x')));
}

TEST_F(InstallReferralTest, ATransientFailureLeavesTheReferrerToBeReadAgainButARefusalDoesNot)
{
    FramesUntilDone(Platform::Backend::Auth::DefaultInstance().SignInAnonymouslyAsync());
    // Set by hand because the redeem call is made directly, without the launch that would set it.
    // A refusal is an answer and leaves the mark; a network error removes it, so a later launch
    // reads the referrer again.
    Engine::PlayerPrefs::SetInt(PlayInstallReferrerReader::CheckedKey, 1);
    FramesUntilDone(AuthManager::CallRedeemReferralAsync("ref_" + std::string(28, 'a')));
    EXPECT_TRUE(LogContains("[AuthManager] redeemReferral → success=False · data="));
    EXPECT_TRUE(Checked()) << "the server answered: the referral is settled";

    // Destroys the server, so the second call gets no answer at all.
    server.reset();
    FramesUntilDone(AuthManager::CallRedeemReferralAsync("ref_" + std::string(28, 'a')));
    EXPECT_TRUE(LogContains("[AuthManager] redeemReferral call failed: network error"));
    EXPECT_FALSE(Checked());
    EXPECT_EQ(StoredTokens(), -7);
}
