/*
 * Runs a sign-in in two steps: obtain an account, then, if the configuration asks for it, fetch an
 * ID token for that account from the backend. The configuration and the settings live in one
 * process-wide state behind a mutex, and readers receive copies, so no lock is held while a
 * sign-in waits. SetConfiguration must succeed before SignInAsync, while Configure decides whether
 * the account comes from the chooser or from a preset answer.
 */
#include "Platform/SignIn/SignInClient.h"

#include "Platform/Backend/BackendApp.h"
#include "Platform/SignIn/AccountChooser.h"
#include "Platform/SignIn/SignInError.h"

#include "Engine/Tasks/TaskCompletionSource.h"

#include <mutex>

namespace Platform::SignIn {

namespace {

struct PluginState {
    std::mutex mutex;
    std::optional<SignInConfiguration> configuration;
    SignInSettings settings;
};

PluginState& State()
{
    // A function-local static is constructed on first use, and the language makes that
    // construction thread-safe.
    static PluginState state;
    return state;
}

std::exception_ptr Cancelled() { return std::make_exception_ptr(SignInError(SignInError::Status::Canceled, "the sign-in was cancelled")); }

} // namespace

void SignInClient::SetConfiguration(SignInConfiguration configuration)
{
    std::lock_guard lock(State().mutex);
    // Both refusals come before the assignment, so a rejected configuration leaves the previous
    // one in place.
    if (State().settings.failConfigure) {
        throw SignInError(SignInError::Status::Failed, "the sign-in plugin could not be configured");
    }
    if (configuration.RequestIdToken && configuration.WebClientId.empty()) {
        throw SignInError(SignInError::Status::Failed, "an ID token needs a web client id");
    }
    State().configuration = std::move(configuration);
}

std::optional<SignInConfiguration> SignInClient::Configuration()
{
    std::lock_guard lock(State().mutex);
    return State().configuration;
}

Engine::Task<std::optional<SignInAccount>> SignInClient::SignInAsync() const
{
    // The sign-in works on this copy to its end; a later SetConfiguration or Reset does not change
    // the client id it uses.
    const std::optional<SignInConfiguration> configuration = Configuration();
    if (!configuration) {
        throw SignInError(SignInError::Status::Failed, "the sign-in plugin is not configured");
    }
    // The temporary settings live until this co_await completes, so the reference passed on stays
    // valid.
    const SignInSettings::Choice choice = co_await ChooseAccountAsync(Settings());
    SignInAccount account{choice.email, choice.displayName, std::nullopt};
    if (configuration->RequestIdToken) {
        account.IdToken = co_await RequestIdTokenAsync(configuration->WebClientId, choice);
    }
    co_return account;
}

Engine::Task<SignInSettings::Choice> SignInClient::ChooseAccountAsync(const SignInSettings& settings)
{
    using Answer = SignInSettings::Answer;
    // The preset answers return a task that is already completed or faulted; only Chooser waits
    // for the player.
    switch (settings.answer) {
    case Answer::Cancel: return Engine::Task<SignInSettings::Choice>::FromException(Cancelled());
    case Answer::Fail:
        return Engine::Task<SignInSettings::Choice>::FromException(std::make_exception_ptr(SignInError(SignInError::Status::Failed, settings.failure)));
    case Answer::PickAccount:
        // An index past the list counts as a cancellation: with the two default accounts,
        // pickedAccount 2 ends that way.
        if (settings.pickedAccount < settings.accounts.size()) {
            return Engine::Task<SignInSettings::Choice>::FromResult(settings.accounts[settings.pickedAccount]);
        }
        return Engine::Task<SignInSettings::Choice>::FromException(Cancelled());
    case Answer::Chooser: break;
    }
    Engine::TaskCompletionSource<SignInSettings::Choice> answer;
    // The result callback owns a copy of the list, because settings is a reference that the
    // callback may outlive. The chooser gets the same list, so its index fits this copy. Both
    // callbacks complete the same task.
    AccountChooser::Open(
        settings.accounts, [answer, accounts = settings.accounts](std::size_t index) mutable { answer.TrySetResult(accounts[index]); },
        [answer]() mutable { answer.TrySetException(Cancelled()); });
    return answer.GetTask();
}

Engine::Task<std::string> SignInClient::RequestIdTokenAsync(const std::string& webClientId, const SignInSettings::Choice& account)
{
    // The request is built up front and captured by value, so the job refers to neither of the
    // parameters.
    const nlohmann::ordered_json request{{"clientId", webClientId}, {"email", account.email}, {"displayName", account.displayName}};
    return Backend::BackendApp::Default()->Run([request](Backend::BackendApp& app) {
        const Backend::HttpTransport::Response response = app.Transport().Send("POST", "/v1/identity/token", request);
        if (response.status != 200) {
            std::rethrow_exception(Backend::HttpTransport::ErrorOf(response, "SignInError"));
        }
        // A 200 response without an idToken field yields an empty string, so the account then has
        // a token that is present but empty.
        return response.body.value("idToken", std::string());
    });
}

void SignInClient::Configure(SignInSettings settings)
{
    // Takes effect for sign-ins started afterwards. Setting failConfigure here does not remove a
    // configuration that was already accepted.
    std::lock_guard lock(State().mutex);
    State().settings = std::move(settings);
}

SignInSettings SignInClient::Settings()
{
    std::lock_guard lock(State().mutex);
    return State().settings;
}

void SignInClient::Reset()
{
    // Both parts are cleared under one lock, so no other thread sees the state half reset.
    std::lock_guard lock(State().mutex);
    State().configuration.reset();
    State().settings = {};
}

} // namespace Platform::SignIn
