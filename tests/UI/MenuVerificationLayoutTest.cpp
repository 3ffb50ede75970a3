/*
 * Loads the real menu scene and checks that the redemption flow in it is fully wired, then starts
 * the flow with nobody signed in and looks at the failure it shows. The references and the state
 * of the flow are checked first, and the drawn picture after them. On a machine without an
 * off-screen window the test therefore still covers the wiring before it is skipped.
 */
#include "Support/OffscreenPlayFixture.h"

#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/SceneManager.h"
#include "Engine/Storage/PlayerPrefs.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"
#include "Scenes/Menu/MenuScene.h"
#include "UI/Menu/MenuController.h"
#include "UI/Account/PhoneInputFormatter.h"
#include "UI/Account/VerificationFlowController.h"

#include <gtest/gtest.h>

#include <cmath>

namespace UiTest {
namespace {

using Engine::Ref;
using Kelvaro::UI::MenuController;
using Kelvaro::UI::VerificationFlowController;

// The menu's redemption modal as the scene builds it, drawn off-screen at half the reference size.
class MenuVerificationLayoutTest : public GameplayTest::OffscreenPlayFixture {
protected:
    void SetUp() override
    {
        OffscreenPlayFixture::SetUp();
        // Stored before the scene loads, so that the menu already finds it when it starts. The two
        // frames after the load let the scene's objects start before the menu is looked up.
        Engine::PlayerPrefs::SetInt(MenuController::PrefSeenIntro, 1);
        Engine::SceneManager::LoadSceneNow(Kelvaro::Scenes::MenuScene::Name);
        Frames(2);
        menu = Engine::GameObject::FindObjectOfType<MenuController>();
    }
    void TearDown() override
    {
        // The check is remembered by the class and not by one menu object, so it would outlive the
        // scene and reach the next test in the same process.
        MenuController::ForgetIntroCheck();
        OffscreenPlayFixture::TearDown();
    }

    // The colour of a round badge beside its symbol, halfway from its centre to its right edge.
    static Engine::Color BadgeColour(const Engine::Texture& picture, const Ref<Engine::GameObject>& badge)
    {
        // Corners 0 and 2 lie opposite each other. For a badge from x = 100 to x = 140 the sample
        // is taken at 130, at half its height, clear of the symbol in the middle.
        const auto corners = badge->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        return PixelAt(picture, {corners[0].x + (corners[2].x - corners[0].x) * 0.75f, (corners[0].y + corners[2].y) * 0.5f});
    }

    Ref<MenuController> menu;
};

TEST_F(MenuVerificationLayoutTest, TheSceneWiresEveryStepOfTheFlowAndShowsTheFailureOfAStartWithoutAnAccount)
{
    ASSERT_TRUE(menu);
    const Ref<VerificationFlowController> flow = menu->rewards.verificationFlow;
    ASSERT_TRUE(flow);
    // Turns each reference into whether it is set. The loop uses EXPECT, so it goes through the
    // whole list even after a missing one.
    for (bool wired : {bool(flow->modalRoot), bool(flow->closeButton), bool(flow->ageView), bool(flow->phoneView), bool(flow->otpView),
                       bool(flow->emailView), bool(flow->confirmView), bool(flow->inFlightView), bool(flow->successView),
                       bool(flow->failureView), bool(flow->ageAttestButton), bool(flow->phoneField), bool(flow->phoneSubmitButton),
                       bool(flow->otpField), bool(flow->otpSubmitButton), bool(flow->emailField), bool(flow->emailSubmitButton),
                       bool(flow->confirmRedeemButton), bool(flow->successCloseButton), bool(flow->failureRetryButton),
                       bool(flow->statusText), bool(flow->successDetailText), bool(flow->failureDetailText)}) {
        EXPECT_TRUE(wired);
    }
    EXPECT_TRUE(flow->phoneField->GetComponent<Kelvaro::UI::PhoneInputFormatter>()) << "the phone field formats what is typed";
    EXPECT_FALSE(flow->modalRoot->ActiveSelf());

    flow->StartVerification(200000, "tier-5usd", {});
    Frames(2);
    ASSERT_EQ(flow->CurrentStep(), VerificationFlowController::Step::Failure) << "nobody is signed in without the account manager";
    // Siblings are drawn in order, the last one on top: among five children the modal must have
    // index 4.
    EXPECT_EQ(flow->modalRoot->GetTransform()->GetSiblingIndex(), flow->modalRoot->GetTransform()->Parent()->ChildCount() - 1)
        << "drawn above the rest of the menu";
    auto picture = Screenshot("menu-redeem-failure");
    // The skip leaves the test here; what was expected above has already been checked and still
    // counts.
    if (!picture) {
        GTEST_SKIP() << "no off-screen window";
    }
    const Ref<Engine::GameObject> badge = flow->failureView->GetTransform()->Find("Badge")->GetGameObject();
    const Engine::Color red = BadgeColour(*picture, badge);
    // Much red with little green tells the failure's badge from a white or a green one.
    EXPECT_GT(red.r, 0.7f);
    EXPECT_LT(red.g, 0.4f);
    // A blank screen or a lone flat panel would have far fewer different colours.
    EXPECT_GT(ColourCount(*picture, 0, Height, 6), 40u) << "a whole drawn screen";
}

} // namespace
} // namespace UiTest
