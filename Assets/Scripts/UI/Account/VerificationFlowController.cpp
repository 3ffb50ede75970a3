/*
 * Leads the player through age, phone, code and email to a confirmed redemption. StartVerification
 * stores the request and raises the run number; the submit handlers check the input, show the
 * in-flight view and start a coroutine that carries this number. After an await the coroutine asks
 * Within whether its run still counts, so a late answer cannot change a newer run. NextStep picks
 * the next view from the user record, which the coroutines update as gates are passed. Endings go
 * to the caller through Report, and Cancel then drops the callback.
 */
#include "UI/Account/VerificationFlowController.h"

#include "Backend/AnalyticsBootstrap.h"
#include "Backend/AuthManager.h"
#include "Backend/RedemptionService.h"
#include "Backend/UserService.h"
#include "Engine/Base/Log.h"
#include "Engine/Text/TextFormat.h"
#include "UI/Account/PhoneInputFormatter.h"
#include "Shared/EmailRule.h"

#include <array>
#include <exception>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace Kelvaro::UI {

namespace {

using Backend::AnalyticsBootstrap;
using Backend::AuthManager;
using Engine::TextFormat;
using Account = Platform::Backend::User;

constexpr const char* NotSignedIn = "Not signed in. Restart the app and try again.";
constexpr const char* CodeSentMarker = "stored_in_authmanager";

struct DomainTypo {
    const char* typo;
    const char* suggestion;
};

// Common slips in the domains of the four largest webmail providers.
constexpr std::array<DomainTypo, 9> DomainTypos{{
    {"gmial.com", "gmail.com"},
    {"gmai.com", "gmail.com"},
    {"gmail.con", "gmail.com"},
    {"yaho.com", "yahoo.com"},
    {"yahooo.com", "yahoo.com"},
    {"hotmial.com", "hotmail.com"},
    {"hotmal.com", "hotmail.com"},
    {"outlok.com", "outlook.com"},
    {"outlokk.com", "outlook.com"},
}};

// What an awaited operation ended with: its value, or the message of its error.
template <class T>
struct Attempt {
    // Success is judged by the value and not by the error text, so an exception with an empty
    // message still counts as a failure.
    std::optional<T> value;
    std::string error;
    bool Succeeded() const { return value.has_value(); }
};

// Takes the place of a value for tasks that return nothing, since std::optional<void> is not
// allowed.
struct Done {};

// Declared without a body, so passing Attempted a callable that returns something other than a
// Task does not compile. Type is what the task yields, Kept is what an Attempt stores for it.
template <class>
struct TaskValue;
template <class T>
struct TaskValue<Engine::Task<T>> {
    using Type = T;
    using Kept = T;
};
template <>
struct TaskValue<Engine::Task<void>> {
    using Type = void;
    using Kept = Done;
};

// Awaits the operation that `start` begins; an error (also one thrown by `start` itself) comes back
// as its message. Callers keep the returned task in a variable and await that, and the result here is
// awaited into a named value: the compiler we build with destroys some temporaries of a co_await
// expression twice.
template <class Start, class Value = TaskValue<std::invoke_result_t<Start&>>>
Engine::Task<Attempt<typename Value::Kept>> Attempted(Start start)
{
    Attempt<typename Value::Kept> outcome;
    try {
        // `start` is a by-value parameter, so the lambda and its captures stay in this frame until
        // the task has ended.
        const auto task = start();
        // Awaiting a void task yields nothing to assign, so the choice has to be made at compile
        // time; success is then marked with Done.
        if constexpr (std::is_void_v<typename Value::Type>) {
            co_await task;
            outcome.value = Done{};
        } else {
            outcome.value = co_await task;
        }
    } catch (const std::exception& error) {
        // Only errors derived from std::exception become a message; anything else passes on to
        // whoever awaits this task.
        outcome.error = error.what();
    }
    co_return outcome;
}

// None both when there is no AuthManager and when nobody is signed in; callers treat the two
// alike.
std::optional<Account> CurrentAccount()
{
    const Engine::Ref<AuthManager> auth = AuthManager::Instance();
    return auth ? auth->CurrentUser() : std::nullopt;
}

// Throws instead of returning null. It is called inside the lambdas given to Attempted, which turn
// the exception into the message of a failed attempt.
Engine::Ref<AuthManager> RequireAuth()
{
    Engine::Ref<AuthManager> auth = AuthManager::Instance();
    if (!auth) {
        throw std::runtime_error("AuthManager not initialized");
    }
    return auth;
}

// Asks for the account at the moment of the call, so a save made after the phone step signed in to
// another account goes to that account.
std::string RequireUserId()
{
    const std::optional<Account> account = CurrentAccount();
    if (!account) {
        throw std::runtime_error("No current user");
    }
    return account->UserId;
}

bool EndsWithIgnoringCase(const std::string& text, const std::string& ending)
{
    return text.size() >= ending.size()
        && TextFormat::ToLowerInvariant(std::string_view(text).substr(text.size() - ending.size())) == TextFormat::ToLowerInvariant(ending);
}

AnalyticsBootstrap::Parameter Param(std::string name, std::string value) { return {std::move(name), std::move(value)}; }
AnalyticsBootstrap::Parameter Param(std::string name, std::int64_t value) { return {std::move(name), value}; }

} // namespace

std::optional<std::string> VerificationFlowController::SuggestedDomain(const std::string& email)
{
    for (const DomainTypo& row : DomainTypos) {
        if (EndsWithIgnoringCase(email, std::string("@") + row.typo)) {
            return row.suggestion;
        }
    }
    return std::nullopt;
}

void VerificationFlowController::Awake()
{
    Bind(ageAttestButton, &VerificationFlowController::OnAgeAttestClicked);
    Bind(phoneSubmitButton, &VerificationFlowController::OnPhoneSubmitClicked);
    Bind(otpSubmitButton, &VerificationFlowController::OnOtpSubmitClicked);
    Bind(emailSubmitButton, &VerificationFlowController::OnEmailSubmitClicked);
    Bind(confirmRedeemButton, &VerificationFlowController::OnConfirmRedeemClicked);
    Bind(closeButton, &VerificationFlowController::Cancel);
    Bind(successCloseButton, &VerificationFlowController::Cancel);
    Bind(failureRetryButton, &VerificationFlowController::OnRetryClicked);
    ShowOnly({});
    if (modalRoot) {
        modalRoot->SetActive(false);
    }
}

// Buttons missing from the scene are skipped. The listener holds a handle and tests it on each
// click, so a click after this controller is gone does nothing.
void VerificationFlowController::Bind(const Engine::Ref<Engine::Button>& button, void (VerificationFlowController::*handler)())
{
    if (!button) {
        return;
    }
    Self self = this;
    button->onClick.AddListener([self, handler] {
        if (self) {
            ((*self).*handler)();
        }
    });
}

void VerificationFlowController::StartVerification(int tokens, const std::string& productId, Callback onComplete)
{
    _pendingTokens = tokens;
    _pendingProductId = productId;
    _onComplete = std::move(onComplete);
    // A new run forgets the address that was questioned before, so a mistyped domain is asked
    // about again.
    _questionedEmail.reset();
    // From here on, coroutines of an earlier run hold an old number and stop at their next check.
    ++_run;
    if (modalRoot) {
        modalRoot->SetActive(true);
        modalRoot->GetTransform()->SetAsLastSibling();
    }
    SetStatus("Loading your profile…");
    // Set before the task starts, so a step the task sets, such as Failure without an account, is
    // not overwritten here.
    SetStep(Step::InFlight);
    AnalyticsBootstrap::Track("redemption_funnel_start", {Param("product_id", productId), Param("tokens", std::int64_t{tokens})});
    LoadProfileAsync(this, _run).Forget();
}

Engine::Task<void> VerificationFlowController::LoadProfileAsync(Self self, int run)
{
    const std::optional<Account> account = CurrentAccount();
    if (!account) {
        self->Fail(NotSignedIn);
        co_return;
    }
    Engine::Log::Info("[Verify] StartVerification · uid=" + account->UserId + " · anonymous=" + TextFormat::BoolText(account->IsAnonymous)
                      + " · email=" + account->Email + " · displayName=" + account->DisplayName);
    const auto loading = Attempted(
        [account] { return Backend::UserService::Instance().GetOrCreateUserAsync(account->UserId, account->Email, account->DisplayName); });
    const Attempt<Backend::UserRecord> loaded = co_await loading;
    if (!Within(self, run)) {
        co_return;
    }
    if (!loaded.Succeeded()) {
        self->Fail("Couldn't load your profile: " + loaded.error);
        co_return;
    }
    const Backend::UserRecord& user = *loaded.value;
    self->_user = user;
    Engine::Log::Info("[Verify] UserRecord loaded · attestedAdult=" + TextFormat::BoolText(user.AttestedAdult) + " · phoneVerified="
                      + TextFormat::BoolText(user.PhoneVerified) + " · email='" + user.Email.value_or("") + "'"
                      + " · tokenBalance=" + std::to_string(user.TokenBalance));
    // Every start walks every gate again, so a stored address or number can always be changed.
    co_await ResetGatesAsync(self, run);
    // The reset was another wait in which the player may have closed the modal, so the run is
    // checked once more.
    if (!Within(self, run)) {
        co_return;
    }
    // After a successful reset this gives the age view. When the reset failed, the flags just
    // loaded still stand, and gates they show as passed are skipped.
    self->SetStep(self->NextStep(Gate::Adult));
}

Engine::Task<void> VerificationFlowController::ResetGatesAsync(Self self, int run)
{
    const auto resetting =
        Attempted([] { return Backend::UserService::Instance().ResetGatesAsync(RequireUserId()); });
    const Attempt<Done> reset = co_await resetting;
    if (!Within(self, run)) {
        co_return;
    }
    // A failed reset does not end the run; it goes on with the record as loaded.
    if (!reset.Succeeded()) {
        Engine::Log::Warning("[Verify] DEV BUILD gate reset failed (non-fatal): " + reset.error);
        co_return;
    }
    // Relies on LoadProfileAsync having filled _user before it awaits this. The local copy changes
    // only after the stored one did, so the two agree.
    self->_user->AttestedAdult = false;
    self->_user->PhoneVerified = false;
    self->_user->Email = "";
    Engine::Log::Info("[Verify] DEV BUILD · gates reset in the user document, so the full verification flow runs");
}

void VerificationFlowController::OnAgeAttestClicked()
{
    SetStatus("Saving attestation…");
    SetStep(Step::InFlight);
    AttestAsync(this, _run).Forget();
}

Engine::Task<void> VerificationFlowController::AttestAsync(Self self, int run)
{
    const std::optional<Account> account = CurrentAccount();
    if (!account) {
        self->Fail(NotSignedIn);
        co_return;
    }
    const bool saved = co_await Backend::UserService::Instance().AttestAdultAsync(account->UserId);
    if (!Within(self, run)) {
        co_return;
    }
    if (!saved) {
        self->Fail("Couldn't save your attestation.");
        co_return;
    }
    if (self->_user) {
        self->_user->AttestedAdult = true;
    }
    // Starting from the phone gate leaves the adult flag out of the decision, so the player is not
    // sent back to the age view.
    self->SetStep(self->NextStep(Gate::Phone));
}

void VerificationFlowController::OnPhoneSubmitClicked()
{
    const std::optional<std::string> phone = PhoneInputFormatter::ToE164(FieldText(phoneField));
    if (!phone || phone->empty()) {
        SetStatus("Enter a 10-digit US phone number, e.g. (555) 555-5555");
        return;
    }
    // Kept for VerifyCodeAsync, which stores the number in the profile. Reading the field again at
    // that point could pick up a different number from the one the code was sent to.
    _phoneE164 = *phone;
    SetStatus("Sending verification code…");
    SetStep(Step::InFlight);
    SendCodeAsync(this, _run, *phone).Forget();
}

Engine::Task<void> VerificationFlowController::SendCodeAsync(Self self, int run, std::string phone)
{
    const auto sending = Attempted([phone] { return RequireAuth()->SendPhoneVerificationAsync(phone); });
    const Attempt<Done> sent = co_await sending;
    if (!Within(self, run)) {
        co_return;
    }
    if (!sent.Succeeded()) {
        self->Fail("Couldn't send code: " + sent.error);
        co_return;
    }
    self->_phoneVerificationId = CodeSentMarker;
    self->SetStep(Step::OtpEntry);
    self->SetStatus("We texted a 6-digit code to " + phone);
}

void VerificationFlowController::OnOtpSubmitClicked()
{
    const std::string code = FieldText(otpField);
    // Only a minimum length is tested here, on the trimmed text; a wrong code is found out by the
    // verification itself.
    if (TextFormat::Utf16Length(code) < MinCodeLength) {
        SetStatus("Enter the 6-digit code we texted you.");
        return;
    }
    SetStatus("Verifying code…");
    SetStep(Step::InFlight);
    VerifyCodeAsync(this, _run, code).Forget();
}

Engine::Task<void> VerificationFlowController::VerifyCodeAsync(Self self, int run, std::string code)
{
    // Linking keeps the player's account; when the number belongs to another account, signing in
    // with it makes that one the player's for the rest of the run.
    const auto linking = Attempted([code] { return RequireAuth()->LinkPhoneCredentialAsync("", code); });
    // Not const, because the sign-in attempt below replaces it as a whole, its error included.
    Attempt<Account> account = co_await linking;
    if (!Within(self, run)) {
        co_return;
    }
    // Any linking error leads to the sign-in attempt, not just a number that is already taken. If
    // both fail, the player reads the error of the second.
    if (!account.Succeeded()) {
        const auto signingIn = Attempted([code] { return RequireAuth()->VerifyPhoneOtpAsync(code); });
        account = co_await signingIn;
        if (!Within(self, run)) {
            co_return;
        }
    }
    if (!account.Succeeded()) {
        // Back in the code entry at once, so the status line is where the player reads why.
        const std::string wrongCode = "Wrong code or expired. " + account.error;
        // Fail tells the caller and shows the failure view; the next two lines replace that view
        // right away, so the player can type another code in the same run.
        self->Fail(wrongCode);
        self->SetStep(Step::OtpEntry);
        self->SetStatus(wrongCode);
        co_return;
    }
    // The id comes from the account that was just verified, which after the sign-in path may
    // differ from the one the run began with.
    co_await Backend::UserService::Instance().SetPhoneVerifiedAsync(account.value->UserId, self->_phoneE164);
    if (!Within(self, run)) {
        co_return;
    }
    if (self->_user) {
        self->_user->PhoneNumber = self->_phoneE164;
        self->_user->PhoneVerified = true;
    }
    self->SetStep(self->NextStep(Gate::Email));
}

void VerificationFlowController::OnEmailSubmitClicked()
{
    const std::string email = FieldText(emailField);
    if (email.empty()) {
        SetStatus("Enter your email address.");
        return;
    }
    if (!Shared::EmailRule::Accepts(email)) {
        SetStatus(std::string("That doesn't look like a valid email. Format: ") + SampleEmail);
        return;
    }
    if (email != _questionedEmail) {
        if (const std::optional<std::string> suggestion = SuggestedDomain(email)) {
            _questionedEmail = email;
            // No step is set here, so the email view stays open with the question in the status
            // line.
            SetStatus("Did you mean '" + *suggestion + "'? Tap submit again to confirm.");
            return;
        }
    }
    SetStatus("Saving email…");
    SetStep(Step::InFlight);
    SaveEmailAsync(this, _run, email).Forget();
}

Engine::Task<void> VerificationFlowController::SaveEmailAsync(Self self, int run, std::string email)
{
    const auto saving = Attempted([email] { return Backend::UserService::Instance().SetEmailAsync(RequireUserId(), email); });
    const Attempt<Done> saved = co_await saving;
    if (!Within(self, run)) {
        co_return;
    }
    if (!saved.Succeeded()) {
        self->Fail("Couldn't save email: " + saved.error);
        co_return;
    }
    if (self->_user) {
        self->_user->Email = email;
    }
    // Email is the last gate, so the way leads straight to the confirmation.
    self->SetStep(Step::Confirm);
}

void VerificationFlowController::OnConfirmRedeemClicked()
{
    SetStatus("Sending your reward…");
    SetStep(Step::InFlight);
    RedeemAsync(this, _run).Forget();
}

Engine::Task<void> VerificationFlowController::RedeemAsync(Self self, int run)
{
    // Copied before the wait, because a new StartVerification may overwrite the pending values
    // while the server works, and the outcome must be counted for what was actually asked.
    const int tokens = self->_pendingTokens;
    const std::string productId = self->_pendingProductId;
    const auto redeeming = Attempted([tokens, productId] { return Backend::RedemptionService::Instance().RedeemTokensAsync(tokens, productId); });
    const Attempt<Backend::RedemptionResult> redeemed = co_await redeeming;
    // Comes before the run check on purpose. An attempt that ended in an exception brought no
    // result and is not counted.
    if (redeemed.Succeeded()) {
        CountOutcome(*redeemed.value, tokens, productId);
    }
    if (!Within(self, run)) {
        co_return;
    }
    if (!redeemed.Succeeded()) {
        self->Fail(redeemed.error);
        co_return;
    }
    const Backend::RedemptionResult& result = *redeemed.value;
    const std::string message = result.Message.value_or("");
    if (!result.Success) {
        // The stock text is used only when the server sent no message at all; an empty message is
        // passed on as it is.
        self->Fail(result.Message ? message : "Redemption failed.");
        co_return;
    }
    if (self->successDetailText) {
        self->successDetailText->text = message + "\nNew balance: " + TextFormat::GroupDigits(result.NewBalance) + " tokens";
    }
    // The step is set before the report because the callback may start a new run, whose in-flight
    // view would otherwise be replaced by the success view.
    self->SetStep(Step::Success);
    self->Report(true, message);
}

// Also for a redemption the player closed the modal on: the server took or refused the tokens all the same.
void VerificationFlowController::CountOutcome(const Backend::RedemptionResult& result, int tokens, const std::string& productId)
{
    if (result.Success) {
        AnalyticsBootstrap::Track("redemption_success", {Param("product_id", productId), Param("tokens", std::int64_t{tokens}),
                                                         Param("new_balance", std::int64_t{result.NewBalance})});
    } else {
        AnalyticsBootstrap::Track("redemption_failed", {Param("product_id", productId), Param("error", result.Message.value_or(""))});
    }
}

void VerificationFlowController::OnRetryClicked()
{
    // Fail leaves the pending request, the callback and the run number in place, so a redemption
    // tried again reports to the same caller.
    SetStep(Step::Confirm);
}

void VerificationFlowController::Cancel()
{
    if (modalRoot) {
        modalRoot->SetActive(false);
    }
    _step = Step::Closed;
    // Makes operations still under way stale, so their answers cannot reopen a view or report a
    // second ending.
    ++_run;
    Report(false, CancelledMessage);
    // Dropped only after the report, which needs it. Closing once more then reports nothing.
    _onComplete = nullptr;
}

void VerificationFlowController::Fail(const std::string& msg)
{
    if (failureDetailText) {
        failureDetailText->text = msg;
    }
    // As with a success, the view changes first and the callback runs last.
    SetStep(Step::Failure);
    Report(false, msg);
}

// The callback stays set afterwards, so one run can report more than once: a failure, then a
// success after a retry, then the cancellation on closing.
void VerificationFlowController::Report(bool success, const std::string& message)
{
    if (_onComplete) {
        // A copy: the caller may start a new run from inside its callback.
        const Callback onComplete = _onComplete;
        onComplete(success, message);
    }
}

// Changes the view only. The status line keeps its text, so a step that needs its own message has
// to set it as well.
void VerificationFlowController::SetStep(Step step)
{
    _step = step;
    switch (step) {
    case Step::Closed: ShowOnly({}); break;
    case Step::Age: ShowOnly(ageView); break;
    case Step::Phone: ShowOnly(phoneView); break;
    case Step::OtpEntry: ShowOnly(otpView); break;
    case Step::Email: ShowOnly(emailView); break;
    case Step::Confirm: ShowOnly(confirmView); break;
    case Step::InFlight: ShowOnly(inFlightView); break;
    case Step::Success: ShowOnly(successView); break;
    case Step::Failure: ShowOnly(failureView); break;
    }
}

void VerificationFlowController::ShowOnly(const Engine::Ref<Engine::GameObject>& view)
{
    for (const Engine::Ref<Engine::GameObject>& each :
         {ageView, phoneView, otpView, emailView, confirmView, inFlightView, successView, failureView}) {
        if (each) {
            // An empty view makes the condition false for all eight, which hides everything; the
            // same happens when the view of a step is not set in the scene.
            each->SetActive(view && each == view);
        }
    }
}

void VerificationFlowController::SetStatus(const std::string& s)
{
    if (statusText) {
        statusText->text = s;
    }
}

// Gates before `from` are taken as passed, and the first open one after that decides. From Adult,
// with the age attested and the phone not verified, the result is Phone.
VerificationFlowController::Step VerificationFlowController::NextStep(Gate from) const
{
    // A missing user record counts as nothing passed, here and in the tests below.
    if (from == Gate::Adult && !(_user && _user->AttestedAdult)) {
        return Step::Age;
    }
    if (from != Gate::Email && !(_user && _user->PhoneVerified)) {
        return Step::Phone;
    }
    // Checked whatever `from` is. An empty address counts as none, which is how ResetGatesAsync
    // reopens this gate.
    if (!_user || !_user->Email || _user->Email->empty()) {
        return Step::Email;
    }
    return Step::Confirm;
}

// A field missing from the scene reads as empty text, which the submit handlers answer with their
// hint for missing input.
std::string VerificationFlowController::FieldText(const Engine::Ref<Engine::InputField>& field)
{
    return field ? std::string(TextFormat::Trim(field->Text())) : std::string();
}

} // namespace Kelvaro::UI
