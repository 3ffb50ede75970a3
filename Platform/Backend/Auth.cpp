/*
 * Wraps each auth request in a job for BackendApp::Run, whose task carries the result or the
 * exception. Sign-ins and links post to the server, raise an error for any status but 200 and pass
 * the body to the session's Adopt, which yields the user. An Auth holds just a shared pointer to
 * the app, so its copies work on the same session.
 */
#include "Platform/Backend/Auth.h"

#include "Platform/Backend/BackendApp.h"
#include "Platform/Backend/BackendError.h"

#include "Engine/Base/Log.h"

namespace Platform::Backend {

Auth Auth::DefaultInstance() { return Auth(BackendApp::Default()); }

std::optional<User> Auth::CurrentUser() const { return _app->Session().CurrentUser(); }

Engine::Task<void> Auth::RestoreSessionAsync() const
{
    return _app->Run([](BackendApp& app) {
        // A failed check ends in a log warning instead of faulting the task, so callers learn
        // nothing of it from the task itself.
        try {
            app.Session().Restore(app.Transport());
        } catch (const std::exception& error) {
            Engine::Log::Warning(std::string("[Backend] the saved session could not be checked; keeping it: ") + error.what());
        }
    });
}

bool Auth::PreviousAccountLost() const { return _app->Session().PreviousAccountLost(); }

std::string Auth::SessionStorageProblem() const { return _app->Session().StorageProblem(); }

Engine::Task<User> Auth::SignInAnonymouslyAsync() const
{
    return _app->Run([](BackendApp& app) {
        // Sent unsigned, as no user needs to be signed in yet; linking below uses SendSigned.
        const HttpTransport::Response response = app.Transport().Send("POST", "/v1/auth/anonymous", nlohmann::ordered_json::object());
        if (response.status != 200) {
            std::rethrow_exception(HttpTransport::ErrorOf(response, "AuthError"));
        }
        return app.Session().Adopt(response.body);
    });
}

Engine::Task<User> Auth::SignInWithCredentialAsync(Credential credential) const
{
    // The job owns the credential, because it can run after this function has returned.
    return _app->Run([credential = std::move(credential)](BackendApp& app) {
        const HttpTransport::Response response = app.Transport().Send("POST", "/v1/auth/credential", credential.ToRequest());
        if (response.status != 200) {
            std::rethrow_exception(HttpTransport::ErrorOf(response, "AuthError"));
        }
        return app.Session().Adopt(response.body);
    });
}

Engine::Task<User> Auth::LinkWithCredentialAsync(Credential credential) const
{
    return _app->Run([credential = std::move(credential)](BackendApp& app) {
        // Checked inside the job, so a missing user faults the task rather than throwing at the
        // caller, and no request goes out.
        if (!app.Session().CurrentUser()) {
            throw BackendError("AuthError", "no user is signed in to link the credential to");
        }
        const HttpTransport::Response response = app.SendSigned("POST", "/v1/auth/link", credential.ToRequest());
        if (response.status != 200) {
            std::rethrow_exception(HttpTransport::ErrorOf(response, "AuthError"));
        }
        return app.Session().Adopt(response.body);
    });
}

Engine::Task<void> Auth::SignOutAsync() const
{
    return _app->Run([](BackendApp& app) {
        // With nobody signed in there is no request and no Clear.
        if (!app.Session().CurrentUser()) {
            return;
        }
        try {
            // The response status is ignored, so a refusal by the server still ends the local
            // session. An exception other than BackendError would skip Clear and fault the task.
            app.SendSigned("POST", "/v1/auth/signout", nlohmann::ordered_json::object());
        } catch (const BackendError&) {
            // Offline: the session still ends here; the server's copy expires with its id token.
        }
        // Comes after the signed request, which goes out while the session still has its user.
        app.Session().Clear();
    });
}

// The session holds the listener, so it outlives this handle, and its id can be removed through
// another Auth on the same app.
int Auth::AddStateChangedListener(std::function<void(const std::optional<User>&)> listener) const { return _app->Session().AddListener(std::move(listener)); }

void Auth::RemoveStateChangedListener(int id) const { _app->Session().RemoveListener(id); }

} // namespace Platform::Backend
