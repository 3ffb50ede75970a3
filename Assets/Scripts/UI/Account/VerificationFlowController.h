#pragma once

#include "Backend/RedemptionResult.h"
#include "Backend/UserRecord.h"
#include "Engine/Objects/Component.h"
#include "Engine/Objects/GameObject.h"
#include "Engine/Objects/Ref.h"
#include "Engine/Tasks/Task.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/InputField.h"
#include "Engine/UI/Text.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Kelvaro::UI {

// Carries one gift-card redemption from the tap on a reward card to the server's answer, in a modal
// that shows one view per step: the adult attestation, a US phone number confirmed by an SMS code,
// an e-mail address for the delivery, then the redemption. Each ending is reported to the caller.
// A run lasts from its start to the closing of the modal; an operation that ends after its run has
// closed or been replaced by a new start changes nothing on screen and tells the caller nothing, but
// a redemption's outcome is still counted in analytics.
class VerificationFlowController : public Engine::Component {
public:
    enum class Step : std::int32_t { Closed, Age, Phone, OtpEntry, Email, Confirm, InFlight, Success, Failure };
    // (success, message): the server's message on success ("" when it sent none), else why not.
    using Callback = std::function<void(bool, const std::string&)>;

    static constexpr const char* CancelledMessage = "Cancelled.";
    static constexpr const char* SampleEmail = "name@example.com";
    static constexpr int MinCodeLength = 4;

    // --- Set in the scene ---
    // Modal root
    Engine::Ref<Engine::GameObject> modalRoot;
    Engine::Ref<Engine::Button> closeButton;
    // Step views — only one shown at a time
    Engine::Ref<Engine::GameObject> ageView;
    Engine::Ref<Engine::GameObject> phoneView;
    Engine::Ref<Engine::GameObject> otpView;
    Engine::Ref<Engine::GameObject> emailView;
    Engine::Ref<Engine::GameObject> confirmView;
    Engine::Ref<Engine::GameObject> inFlightView;
    Engine::Ref<Engine::GameObject> successView;
    Engine::Ref<Engine::GameObject> failureView;
    // Step controls
    Engine::Ref<Engine::Button> ageAttestButton;
    Engine::Ref<Engine::InputField> phoneField;
    Engine::Ref<Engine::Button> phoneSubmitButton;
    Engine::Ref<Engine::InputField> otpField;
    Engine::Ref<Engine::Button> otpSubmitButton;
    Engine::Ref<Engine::InputField> emailField;
    Engine::Ref<Engine::Button> emailSubmitButton;
    Engine::Ref<Engine::Button> confirmRedeemButton;
    Engine::Ref<Engine::Button> successCloseButton;
    Engine::Ref<Engine::Button> failureRetryButton;
    Engine::Ref<Engine::Text> statusText;
    Engine::Ref<Engine::Text> successDetailText;
    Engine::Ref<Engine::Text> failureDetailText;

    // Starts a run for the tier and returns at once; a callback still held from an earlier run is
    // replaced without being called.
    void StartVerification(int tokens, const std::string& productId, Callback onComplete);
    // Closes the modal, tells the caller "Cancelled." and ends the run.
    void Cancel();

    void OnAgeAttestClicked();
    void OnPhoneSubmitClicked();
    void OnOtpSubmitClicked();
    void OnEmailSubmitClicked();
    void OnConfirmRedeemClicked();
    // Back to the confirm step, whatever step failed.
    void OnRetryClicked();

    Step CurrentStep() const { return _step; }
    const std::optional<Backend::UserRecord>& Record() const { return _user; }

    // The provider's domain when the address is at a common misspelling of it.
    static std::optional<std::string> SuggestedDomain(const std::string& email);

protected:
    void Awake() override;

private:
    using Self = Engine::Ref<VerificationFlowController>;
    enum class Gate { Adult, Phone, Email };

    static Engine::Task<void> LoadProfileAsync(Self self, int run);
    static Engine::Task<void> ResetGatesAsync(Self self, int run);
    static Engine::Task<void> AttestAsync(Self self, int run);
    static Engine::Task<void> SendCodeAsync(Self self, int run, std::string phone);
    static Engine::Task<void> VerifyCodeAsync(Self self, int run, std::string code);
    static Engine::Task<void> SaveEmailAsync(Self self, int run, std::string email);
    static Engine::Task<void> RedeemAsync(Self self, int run);
    static void CountOutcome(const Backend::RedemptionResult& result, int tokens, const std::string& productId);
    // The flow is still there and still in the run that started the operation.
    static bool Within(const Self& self, int run) { return self && self->_run == run; }

    void Bind(const Engine::Ref<Engine::Button>& button, void (VerificationFlowController::*handler)());
    void SetStep(Step step);
    void ShowOnly(const Engine::Ref<Engine::GameObject>& view);
    void SetStatus(const std::string& s);
    void Fail(const std::string& msg);
    void Report(bool success, const std::string& message);
    // The first gate from `from` on that the loaded record has not passed, else Confirm.
    Step NextStep(Gate from) const;
    static std::string FieldText(const Engine::Ref<Engine::InputField>& field);

    int _pendingTokens = 0;
    std::string _pendingProductId;
    Callback _onComplete;
    std::optional<Backend::UserRecord> _user;
    std::string _phoneVerificationId;
    std::string _phoneE164;
    Step _step = Step::Closed;
    std::optional<std::string> _questionedEmail;
    int _run = 0;
};

} // namespace Kelvaro::UI
