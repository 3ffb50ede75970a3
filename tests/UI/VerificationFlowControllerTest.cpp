/*
 * Walks the verification modal through its steps against a live game server: age, phone, texted
 * code, email, confirm, then success or failure. Tests type and press as a player would, run
 * frames until the expected step, and compare the views, the status line, the stored user
 * document, the analytics events and what the caller's callback heard. Input checks answer within
 * the press, while backend replies need frames. A BackendWorkerHold keeps replies back for its
 * scope, so a test can look at the in-flight state or close the modal before an answer lands.
 */
#include "Support/BackendWorkerHold.h"
#include "Support/EmailRuleCases.h"
#include "Support/LiveWidgetFixture.h"

#include "Backend/AnalyticsBootstrap.h"
#include "Backend/AuthManager.h"
#include "Backend/TokenLedgerSync.h"
#include "Backend/UserService.h"
#include "Engine/Loop/Application.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/UI/RectTransform.h"
#include "Platform/Backend/Analytics.h"
#include "UI/Account/PhoneInputFormatter.h"
#include "UI/Account/VerificationFlowController.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace UiTest {
namespace {

using Engine::Ref;
using Kelvaro::Backend::AnalyticsBootstrap;
using Kelvaro::Backend::AuthManager;
using Kelvaro::Backend::UserRecord;
using Kelvaro::Backend::UserService;
using Kelvaro::UI::VerificationFlowController;
using Step = VerificationFlowController::Step;

// The full form in which the server knows the number and the user document stores it; the phone
// field shows the same number as (555) 123-4567.
constexpr const char* Phone = "+15551234567";

// The verification modal wired as the menu scene wires it, for a signed-in player of a live game
// server, with analytics collecting. Builds are release builds unless a test says otherwise.
class VerificationFlowTest : public EngineTest::LiveWidgetFixture {
protected:
    void SetUp() override
    {
        LiveWidgetFixture::SetUp();
        Server::ServerConfig config;
        config.development = true;  // tokens granted by devGrantTokens
        server.emplace(config);
        // The flag belongs to the whole process, so it is kept here and put back in TearDown for
        // the tests that follow.
        _development = Engine::Application::IsDevelopmentBuild();
        Engine::Application::SetDevelopmentBuild(false);
        uid = StartSignedIn()->CurrentUser()->UserId;
        AnalyticsBootstrap::AutoBootstrap();
        // Several tests compare the complete list of redemption events, so collecting has to be
        // ready before a run can start.
        FramesUntil([] { return AnalyticsBootstrap::Ready(); });
        // Wire is handed in so that the fields are set by the time the controller wakes, which is
        // when it hides modalRoot.
        flow = EngineTestFixture::AddWoken<VerificationFlowController>("Verify", [this](VerificationFlowController& f) { Wire(f); });
    }

    void TearDown() override
    {
        Engine::Application::SetDevelopmentBuild(_development);
        // The events are static and would otherwise carry over into the next test's list.
        AnalyticsBootstrap::ResetForTests();
        Platform::Backend::Analytics::Reset();
        LiveWidgetFixture::TearDown();
    }

    void Wire(VerificationFlowController& f)
    {
        f.modalRoot = Make("Modal");
        f.closeButton = Add<Engine::Button>("Close");
        // Each entry pairs the address of a view field with its object's name. The first spells
        // out std::pair, which gives the list its element type; the others follow from it.
        for (auto [view, name] : {std::pair{&f.ageView, "Age"}, {&f.phoneView, "Phone"}, {&f.otpView, "Otp"}, {&f.emailView, "Email"},
                                  {&f.confirmView, "Confirm"}, {&f.inFlightView, "InFlight"}, {&f.successView, "Success"},
                                  {&f.failureView, "Failure"}}) {
            *view = Make(name);
        }
        f.ageAttestButton = Add<Engine::Button>("Attest");
        // The formatter and the input field sit on the same object, so text set on phoneField is
        // reformatted before the controller reads it.
        f.phoneField = Add<Kelvaro::UI::PhoneInputFormatter>("PhoneField")->GetComponent<Engine::InputField>();
        f.phoneSubmitButton = Add<Engine::Button>("PhoneSubmit");
        f.otpField = Add<Engine::InputField>("OtpField");
        f.otpSubmitButton = Add<Engine::Button>("OtpSubmit");
        f.emailField = Add<Engine::InputField>("EmailField");
        f.emailSubmitButton = Add<Engine::Button>("EmailSubmit");
        f.confirmRedeemButton = Add<Engine::Button>("Redeem");
        f.successCloseButton = Add<Engine::Button>("SuccessClose");
        f.failureRetryButton = Add<Engine::Button>("Retry");
        f.statusText = Add<Engine::Text>("Status");
        f.successDetailText = Add<Engine::Text>("SuccessDetail");
        f.failureDetailText = Add<Engine::Text>("FailureDetail");
    }

    void Start(int tokens = 200000, const std::string& product = "tier-5usd")
    {
        // Reports pile up in heard over all runs begun this way, so heard.back() is the latest one
        // and the size tells how often the caller was called.
        flow->StartVerification(tokens, product, [this](bool success, const std::string& message) { heard.emplace_back(success, message); });
    }
    void WaitFor(Step step)
    {
        // Returns at once if the step is already reached, so it cannot tell a step that was left
        // and entered again from one that was never left.
        FramesUntil([&] { return flow->CurrentStep() == step; });
    }
    // The player's stored document with these gates passed; a verified phone is one the account
    // really verified by its code, as the server requires.
    void StoreGates(bool adult, bool phone, const std::string& email)
    {
        // The document has to exist before the updates below can change it.
        FramesUntilDone(UserService::Instance().GetOrCreateUserAsync(uid, std::nullopt, std::nullopt));
        // Linking is done once for each test, since the account keeps the number; a later call
        // with phone set goes straight to marking the document.
        if (phone && !_phoneLinked) {
            FramesUntilDone(AuthManager::Instance()->SendPhoneVerificationAsync(Phone));
            FramesUntilDone(AuthManager::Instance()->LinkPhoneCredentialAsync("", server->LatestSmsCode(Phone)));
            _phoneLinked = true;
        }
        if (phone) {
            FramesUntilDone(UserService::Instance().SetPhoneVerifiedAsync(uid, Phone));
        }
        FramesUntilDone(UserService::Document(uid).UpdateAsync({{"AttestedAdult", adult}, {"Email", email}}));
        if (!phone) {
            FramesUntilDone(UserService::Document(uid).UpdateAsync({{"PhoneVerified", false}}));
        }
    }
    // Reads the document again through the backend, unlike flow->Record(), which is the
    // controller's own copy. Frames pass while it waits.
    UserRecord Stored() { return *FramesUntilDone(UserService::Instance().GetUserAsync(uid)); }
    // A new run walked through the age and phone gates, as a player would.
    void StartAtEmailStep(int tokens = 200000, const std::string& product = "tier-5usd")
    {
        Start(tokens, product);
        WaitFor(Step::Age);
        flow->ageAttestButton->Press();
        WaitFor(Step::Phone);
        Type(flow->phoneField, "(555) 123-4567");
        flow->phoneSubmitButton->Press();
        WaitFor(Step::OtpEntry);
        // The code can be read now because the flow enters OtpEntry after the text has been sent.
        Type(flow->otpField, server->LatestSmsCode(Phone));
        flow->otpSubmitButton->Press();
        WaitFor(Step::Email);
    }
    void Type(const Ref<Engine::InputField>& field, const std::string& text)
    {
        field->SetText(text);
    }
    std::string Status() const { return flow->statusText->text; }
    static std::vector<std::string> EventNames()
    {
        std::vector<std::string> names;
        for (const auto& event : Platform::Backend::Analytics::RecentEvents()) {
            // rfind with position 0 matches at the start only, so this keeps names that begin with
            // the prefix and drops the other analytics events.
            if (event.Name.rfind("redemption_", 0) == 0) {
                names.push_back(event.Name);
            }
        }
        return names;
    }
    bool OnlyViewShown(const Ref<Engine::GameObject>& view) const
    {
        int shown = 0;
        for (const Ref<Engine::GameObject>& each : {flow->ageView, flow->phoneView, flow->otpView, flow->emailView, flow->confirmView,
                                                    flow->inFlightView, flow->successView, flow->failureView}) {
            shown += each->ActiveSelf() ? 1 : 0;
        }
        // The count alone would accept a wrong view, and the view alone would accept a second one
        // left open, so both are checked.
        return shown == 1 && view->ActiveSelf();
    }

    std::string uid;
    Ref<VerificationFlowController> flow;
    std::vector<std::pair<bool, std::string>> heard;

private:
    bool _development = false;
    bool _phoneLinked = false;
};

TEST_F(VerificationFlowTest, AStartWithNobodySignedInIsCountedAndTellsThePlayer)
{
    FramesUntilDone(AuthManager::Instance()->SignOutAsync());
    ASSERT_FALSE(flow->modalRoot->ActiveSelf()) << "hidden when it wakes";
    // No wait follows, because with nobody signed in the run fails inside the call, before any
    // request goes out.
    Start();
    EXPECT_TRUE(flow->modalRoot->ActiveSelf());
    EXPECT_EQ(flow->CurrentStep(), Step::Failure);
    EXPECT_TRUE(OnlyViewShown(flow->failureView));
    EXPECT_EQ(flow->failureDetailText->text, "Not signed in. Restart the app and try again.");
    EXPECT_EQ(heard, (std::vector<std::pair<bool, std::string>>{{false, "Not signed in. Restart the app and try again."}}));
    // The start is counted before the sign-in check, and this early failure adds no
    // redemption_failed event.
    ASSERT_EQ(EventNames(), std::vector<std::string>{"redemption_funnel_start"});
    const auto parameters = Platform::Backend::Analytics::RecentEvents().back().Parameters;
    ASSERT_EQ(parameters.size(), 2u);
    EXPECT_EQ(std::get<std::string>(parameters[0].Value), "tier-5usd");
    EXPECT_EQ(std::get<std::int64_t>(parameters[1].Value), 200000);

    flow->failureRetryButton->Press();
    EXPECT_EQ(flow->CurrentStep(), Step::Confirm) << "retry goes to the confirm step whatever failed";
    flow->closeButton->Press();
    EXPECT_FALSE(flow->modalRoot->ActiveSelf());
    EXPECT_EQ(flow->CurrentStep(), Step::Closed);
    // Closing makes a second report for the same run, after the failure already given.
    EXPECT_EQ(heard.back(), std::make_pair(false, std::string("Cancelled.")));
}

// A release build: the gates are walked again at every start, so a stored address can be changed.
TEST_F(VerificationFlowTest, EveryStartResetsTheGatesSoEachIsWalkedAgain)
{
    // All gates are stored as passed, so the empty values read further down can only come from the
    // reset.
    StoreGates(true, true, "pat@example.com");
    {
        // With the reply held back, the loading view and its text stay up long enough to be read.
        // The hold ends with the block, and the load then goes on.
        const EngineTest::BackendWorkerHold loading;
        Start();
        EXPECT_EQ(Status(), "Loading your profile…");
        EXPECT_TRUE(OnlyViewShown(flow->inFlightView));
    }
    WaitFor(Step::Age);
    // The log line shows the record as it was loaded, before the reset, which proves that the
    // stored gates had really arrived.
    EXPECT_TRUE(LogContains("[Verify] UserRecord loaded · attestedAdult=True · phoneVerified=True · email='pat@example.com'"));
    EXPECT_EQ(Status(), "Loading your profile…") << "the status line keeps its text into the gate step";
    const UserRecord reset = Stored();
    EXPECT_FALSE(reset.AttestedAdult);
    EXPECT_FALSE(reset.PhoneVerified);
    EXPECT_EQ(reset.Email, "");
    // The controller's copy must be cleared along with the document, or later steps would still
    // see the old gates as passed.
    EXPECT_FALSE(flow->Record()->AttestedAdult);
    EXPECT_EQ(flow->Record()->Email, "");

    flow->ageAttestButton->Press();
    EXPECT_EQ(Status(), "Saving attestation…");
    WaitFor(Step::Phone);
    EXPECT_TRUE(Stored().AttestedAdult);
    EXPECT_TRUE(heard.empty()) << "passing a gate tells the caller nothing";
}

TEST_F(VerificationFlowTest, ThePhoneGateTakesATenDigitNumberAndTheCodeFromTheText)
{
    Start();
    WaitFor(Step::Age);
    flow->ageAttestButton->Press();
    WaitFor(Step::Phone);
    // Seven digits are refused within the press, with no request, so the step can be checked
    // without running frames.
    Type(flow->phoneField, "555-1234");
    flow->phoneSubmitButton->Press();
    EXPECT_EQ(Status(), "Enter a 10-digit US phone number, e.g. (555) 555-5555");
    EXPECT_EQ(flow->CurrentStep(), Step::Phone);

    // Eleven digits with the leading country code; the formatter drops the 1 and leaves the ten
    // the gate asks for.
    Type(flow->phoneField, "+1 (555) 123-4567");
    EXPECT_EQ(flow->phoneField->Text(), "(555) 123-4567");
    {
        const EngineTest::BackendWorkerHold sending;
        flow->phoneSubmitButton->Press();
        EXPECT_EQ(Status(), "Sending verification code…");
        EXPECT_TRUE(OnlyViewShown(flow->inFlightView));
    }
    WaitFor(Step::OtpEntry);
    EXPECT_EQ(Status(), std::string("We texted a 6-digit code to ") + Phone);
    const std::string code = server->LatestSmsCode(Phone);
    ASSERT_EQ(code.size(), 6u);

    // Three digits once the blanks are gone, so the entry is turned down before anything is sent
    // to the server.
    Type(flow->otpField, " 123 ");
    flow->otpSubmitButton->Press();
    EXPECT_EQ(Status(), "Enter the 6-digit code we texted you.");
    EXPECT_EQ(flow->CurrentStep(), Step::OtpEntry);

    // Six digits, so it passes the length check, and picked to differ from the real code whatever
    // that is.
    const std::string wrong = code == "000000" ? "111111" : "000000";
    Type(flow->otpField, wrong);
    flow->otpSubmitButton->Press();
    EXPECT_EQ(Status(), "Verifying code…");
    // The wait is on the callback, since the flow ends at the same step it set out from and the
    // step would not show that the answer has come.
    FramesUntil([&] { return !heard.empty(); });
    EXPECT_FALSE(heard[0].first);
    // Only the start of the message is fixed here; the rest of it is left open.
    EXPECT_EQ(heard[0].second.rfind("Wrong code or expired. ", 0), 0u) << heard[0].second;
    EXPECT_EQ(flow->failureDetailText->text, heard[0].second);
    EXPECT_EQ(flow->CurrentStep(), Step::OtpEntry) << "back to the code entry";
    EXPECT_TRUE(OnlyViewShown(flow->otpView));
    EXPECT_EQ(Status(), heard[0].second) << "the code entry says why, not \"Verifying code…\"";

    // The code stays good after a wrong try, so the player can go on without asking for another
    // text.
    Type(flow->otpField, code);
    flow->otpSubmitButton->Press();
    WaitFor(Step::Email);
    EXPECT_EQ(server->LatestSmsCode(Phone), code) << "no new text";
    const UserRecord stored = Stored();
    EXPECT_TRUE(stored.PhoneVerified);
    EXPECT_EQ(stored.PhoneNumber, Phone);
    EXPECT_EQ(AuthManager::Instance()->CurrentUser()->UserId, uid) << "the number was linked to the player's own account";
}

TEST_F(VerificationFlowTest, TheEmailGateTakesWhatTheServerTakes)
{
    const std::string shapeHint = "That doesn't look like a valid email. Format: name@example.com";
    StartAtEmailStep();
    for (const EngineTest::EmailRuleCase& rule : EngineTest::EmailRuleCases()) {
        SCOPED_TRACE(rule.address);
        // An accepted address moves the run on to Confirm, so the next case needs a new run
        // through the gates. A refused one stays on Email, and the next case types over it.
        if (flow->CurrentStep() != Step::Email) {
            StartAtEmailStep();
        }
        Type(flow->emailField, rule.address);
        flow->emailSubmitButton->Press();
        if (rule.accepted) {
            WaitFor(Step::Confirm);
            // Checked in the stored document, so an accepted address has passed the server too and
            // not just the controller's own check.
            EXPECT_EQ(Stored().Email, rule.address);
        } else {
            EXPECT_EQ(Status(), shapeHint);
            EXPECT_EQ(flow->CurrentStep(), Step::Email);
        }
    }
}

TEST_F(VerificationFlowTest, TheEmailGateAsksOnceAboutACommonTypo)
{
    StartAtEmailStep();
    // Each row differs from the one before, so each press counts as a first one and is answered
    // with a question or a hint. The upper-case row shows that the domain is compared without
    // regard to case.
    for (const auto& [typed, status] : std::vector<std::pair<std::string, std::string>>{
             {"   ", "Enter your email address."},
             {"Pat@GMIAL.com", "Did you mean 'gmail.com'? Tap submit again to confirm."},
             {"pat@hotmal.com", "Did you mean 'hotmail.com'? Tap submit again to confirm."},
             {"pat@gmail.con", "Did you mean 'gmail.com'? Tap submit again to confirm."},
         }) {
        Type(flow->emailField, typed);
        flow->emailSubmitButton->Press();
        EXPECT_EQ(Status(), status) << typed;
        EXPECT_EQ(flow->CurrentStep(), Step::Email) << typed;
    }
    EXPECT_EQ(VerificationFlowController::SuggestedDomain("pat@mail.gmial.com"), std::nullopt) << "only the whole domain counts";
    EXPECT_EQ(VerificationFlowController::SuggestedDomain("pat@yahooo.com"), "yahoo.com");
    EXPECT_EQ(VerificationFlowController::SuggestedDomain("pat@outlok.com"), "outlook.com");

    // This address was asked about in the table above, but others were typed since, so the earlier
    // question no longer counts as a confirmation.
    Type(flow->emailField, "Pat@GMIAL.com");
    flow->emailSubmitButton->Press();
    EXPECT_EQ(Status(), "Did you mean 'gmail.com'? Tap submit again to confirm.") << "an edited address is asked about again";
    // Pressed again with the text unchanged, which confirms the address in spite of the
    // suggestion.
    flow->emailSubmitButton->Press();
    EXPECT_EQ(Status(), "Saving email…");
    WaitFor(Step::Confirm);
    EXPECT_EQ(Stored().Email, "Pat@GMIAL.com") << "saved as typed";
    EXPECT_TRUE(heard.empty());
}

TEST_F(VerificationFlowTest, TheLateEndOfAClosedRunNeverActsOnTheNextOne)
{
    Start();
    WaitFor(Step::Age);
    flow->ageAttestButton->Press();
    WaitFor(Step::Phone);
    Type(flow->phoneField, "5551234567");
    // The second run reports into its own list, so a late report from the first run would show up
    // in the wrong place.
    std::vector<std::pair<bool, std::string>> second;
    {
        // Held over the submit, the close and the new start, so the first run's reply is still
        // outstanding when the second run begins.
        EngineTest::BackendWorkerHold hold;
        flow->phoneSubmitButton->Press();
        flow->closeButton->Press();
        ASSERT_EQ(heard, (std::vector<std::pair<bool, std::string>>{{false, "Cancelled."}}));
        flow->StartVerification(380000, "tier-10usd", [&](bool success, const std::string& message) { second.emplace_back(success, message); });
    }
    // Both have to happen first: the first run's text is logged as sent, and the second run has
    // finished loading. Checking earlier could pass just because the late reply had not come yet.
    FramesUntil([&] { return RecordedLog().Count(Engine::LogLevel::Info, "[AuthManager] OTP sent") == 1 && flow->CurrentStep() == Step::Age; });
    // Gives a late continuation of the first run time to act; it would move the step on to
    // OtpEntry and change the status line.
    Frames(2);
    EXPECT_EQ(flow->CurrentStep(), Step::Age) << "the first run's sent code does not move the second run";
    EXPECT_EQ(Status(), "Loading your profile…");
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(VerificationFlowTest, ARedemptionThePlayerClosedOnIsStillCounted)
{
    // The server refuses this product, so the redemption ends in a failure without any tokens
    // having to be granted.
    StartAtEmailStep(1, "tier-none");
    Type(flow->emailField, "pat@example.com");
    flow->emailSubmitButton->Press();
    WaitFor(Step::Confirm);
    {
        // The close comes while the redeem request is still unanswered. Its result arrives
        // afterwards, when the modal is already shut.
        const EngineTest::BackendWorkerHold redeeming;
        flow->confirmRedeemButton->Press();
        flow->closeButton->Press();
    }
    // Waits on the events, because the step is already Closed and does not change when the answer
    // comes.
    FramesUntil([] { return EventNames().size() == 2; });
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"redemption_funnel_start", "redemption_failed"}));
    EXPECT_EQ(heard, (std::vector<std::pair<bool, std::string>>{{false, "Cancelled."}})) << "the caller hears only the closing";
    EXPECT_EQ(flow->CurrentStep(), Step::Closed);
}

TEST_F(VerificationFlowTest, ARefusedRedemptionIsReportedCountedAndCanBeRetried)
{
    StartAtEmailStep(1, "tier-none");
    Type(flow->emailField, "pat@example.com");
    flow->emailSubmitButton->Press();
    WaitFor(Step::Confirm);
    flow->confirmRedeemButton->Press();
    EXPECT_EQ(Status(), "Sending your reward…");
    WaitFor(Step::Failure);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].first);
    // The wording is not fixed here, just that there is some and that the failure view shows the
    // same text.
    EXPECT_FALSE(heard[0].second.empty());
    EXPECT_EQ(flow->failureDetailText->text, heard[0].second);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"redemption_funnel_start", "redemption_failed"}));
    const auto failed = Platform::Backend::Analytics::RecentEvents().back().Parameters;
    ASSERT_EQ(failed.size(), 2u);
    EXPECT_EQ(std::get<std::string>(failed[0].Value), "tier-none");
    EXPECT_EQ(failed[1].Name, "error");
    EXPECT_FALSE(std::get<std::string>(failed[1].Value).empty());

    flow->failureRetryButton->Press();
    // The retry returns to Confirm without a new walk through the gates, and it adds no second
    // funnel start because Start is not called again.
    EXPECT_TRUE(OnlyViewShown(flow->confirmView));
    flow->confirmRedeemButton->Press();
    // Pressing redeem leaves Confirm, so reaching Failure here means that a second answer has
    // arrived.
    WaitFor(Step::Failure);
    EXPECT_EQ(heard.size(), 2u) << "the same redemption again";
}

TEST_F(VerificationFlowTest, AWholeRedemptionTakesTheTiersCostOnceAndARetryIsNotChargedAgain)
{
    // Grants more than the tier costs: 250000 - 200000 leaves the 50000 that the view, the server
    // and the event must agree on.
    ASSERT_TRUE(FramesUntilDone(Kelvaro::Backend::TokenLedgerSync::Instance().GrantDevTokensAsync(250000)));
    StartAtEmailStep(200000, "tier-5usd");
    Type(flow->emailField, "pat@example.com");
    flow->emailSubmitButton->Press();
    WaitFor(Step::Confirm);
    flow->confirmRedeemButton->Press();
    WaitFor(Step::Success);

    ASSERT_EQ(heard.size(), 1u);
    EXPECT_TRUE(heard[0].first);
    EXPECT_NE(heard[0].second.find("pat@example.com"), std::string::npos) << heard[0].second;
    // The balance line is added for the view alone; the caller's message comes without it.
    EXPECT_EQ(flow->successDetailText->text, heard[0].second + "\nNew balance: 50,000 tokens");
    EXPECT_EQ(FramesUntilDone(Kelvaro::Backend::TokenLedgerSync::Instance().FetchServerBalanceAsync()), 50000);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"redemption_funnel_start", "redemption_success"}));
    const auto success = Platform::Backend::Analytics::RecentEvents().back().Parameters;
    ASSERT_EQ(success.size(), 3u);
    // The third parameter is the balance after the redemption, not the amount spent.
    EXPECT_EQ(std::get<std::int64_t>(success[2].Value), 50000);

    // The same request again, as a player would send it after a reply that timed out.
    flow->OnConfirmRedeemClicked();
    WaitFor(Step::Failure);
    EXPECT_FALSE(heard.back().first);
    EXPECT_NE(heard.back().second.find("redeem again in"), std::string::npos) << "the server's short window: " << heard.back().second;
    // Asked of the server, whose balance would have dropped further if the repeated request had
    // been charged.
    EXPECT_EQ(FramesUntilDone(Kelvaro::Backend::TokenLedgerSync::Instance().FetchServerBalanceAsync()), 50000) << "charged once";

    flow->closeButton->Press();
    // Closing reports a cancellation even after a success and a failure, so a caller must not take
    // the last report for the outcome of the redemption.
    EXPECT_EQ(heard.back(), std::make_pair(false, std::string("Cancelled.")));
}

} // namespace
} // namespace UiTest
