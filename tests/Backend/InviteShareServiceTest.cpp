/*
 * Checks the invitation a player shares, from the referral link up to the system share sheet. The
 * link tests call the two text builders directly, and the fixture tests reuse those builders to
 * work out what the sheet and the clipboard must hold. One fixture test takes the score from
 * stored preferences, the other passes score and account id as arguments.
 */
#include <gtest/gtest.h>

#include "Backend/InviteShareService.h"
#include "Support/EngineTestFixture.h"

#include "Engine/Loop/Application.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Platform/Android/Activity.h"
#include "Platform/Android/ShareSheet.h"

using namespace Kelvaro::Backend;

namespace {

constexpr const char* Listing = "https://play.google.com/store/apps/details?id=io.ondrel.kelvaro&referrer=";

TEST(InviteLinkTest, TheReferrerCarriesTheAccountIdOrAnon)
{
    EXPECT_EQ(InviteShareService::BuildReferralUrl("abc123"), std::string(Listing) + "ref_abc123");
    EXPECT_EQ(InviteShareService::BuildReferralUrl(""), std::string(Listing) + "anon");
    EXPECT_EQ(InviteShareService::BuildReferralUrl(std::nullopt), std::string(Listing) + "anon");
    // The id is percent-encoded because a raw ampersand would end the referrer parameter and cut
    // the id short.
    EXPECT_EQ(InviteShareService::BuildReferralUrl("a b&c"), std::string(Listing) + "ref_a%20b%26c");
}

TEST(InviteLinkTest, TheShareTextHasTheScoreHeadAndTheLinkOnItsOwnLine)
{
    const std::string link = InviteShareService::BuildReferralUrl("abc123");
    EXPECT_EQ(InviteShareService::BuildShareMessage(1234, link),
              "I just hit 1,234 on Kelvaro! 🎰\n\nEarn real gift cards while you play (Amazon, Walmart, Target, Starbucks, more).\n\n"
              "Get the game here:\n" + link + "\n\nUse my link and we both get bonus tokens!");
    // A score of 0 swaps the first line for one without a number. rfind from position 0 can match
    // only at the start, so this is a prefix check.
    EXPECT_EQ(InviteShareService::BuildShareMessage(0, link).rfind("I'm playing Kelvaro — Tarvik meets slot machine vibes 🎰\n\n", 0), 0u);
}

class InviteShareTest : public EngineTest::EngineTestFixture {
protected:
    void TearDown() override
    {
        // Share targets are process-wide and one test switches them off, so they are restored
        // here, where it happens even after a failed assertion.
        Platform::Android::Activity::SetShareTargetsAvailable(true);
        EngineTestFixture::TearDown();
    }
};

TEST_F(InviteShareTest, TheShareSheetShowsTheTextAndPutsItOnTheClipboard)
{
    Engine::PlayerPrefs::SetInt(InviteShareService::HighScoreKey, 1234);
    std::string toast;
    EXPECT_TRUE(InviteShareService::ShareForCurrentPlayer(toast));
    EXPECT_EQ(toast, "Share sheet opened");
    const Engine::Ref<Platform::Android::ShareSheet> sheet = Platform::Android::ShareSheet::Current();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->SharedText(), InviteShareService::BuildShareMessage(1234, std::string(Listing) + "anon"));
    EXPECT_EQ(Engine::Application::ClipboardText(), sheet->SharedText());
    // The test allows one frame after Close before it expects Current to be empty.
    sheet->Close();
    Frames(1);
    EXPECT_FALSE(Platform::Android::ShareSheet::Current());
}

TEST_F(InviteShareTest, WithoutAShareTargetTheWholeTextGoesToTheClipboard)
{
    Platform::Android::Activity::SetShareTargetsAvailable(false);
    std::string toast;
    EXPECT_FALSE(InviteShareService::ShareReferral(0, "abc123", toast));
    EXPECT_EQ(toast, "Couldn't open share sheet — link copied to clipboard.");
    EXPECT_EQ(Engine::Application::ClipboardText(), InviteShareService::BuildShareMessage(0, std::string(Listing) + "ref_abc123"));
    EXPECT_TRUE(LogContains("[InviteShareService] Android share failed: "));
    EXPECT_FALSE(Platform::Android::ShareSheet::Current());
}

} // namespace
