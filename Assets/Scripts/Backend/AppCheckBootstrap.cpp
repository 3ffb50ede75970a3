/*
 * Makes one attempt per process to install the debug attestation provider, and only in a
 * development build. A failure is logged with its stack trace and the start-up goes on without a
 * provider.
 */
#include "Backend/AppCheckBootstrap.h"

#include "Engine/Base/Log.h"
#include "Engine/Loop/Application.h"
#include "Platform/Backend/AppAttestation.h"
#include "Platform/Backend/DebugAttestationProviderFactory.h"

#include <exception>

namespace Kelvaro::Backend {

namespace {

bool Installed = false;

} // namespace

void AppCheckBootstrap::InstallProviderFactory()
{
    if (Installed) {
        return;
    }
    // Set before the build check and the attempt, so a release build or a failed install also
    // counts as done, and a second call returns at once without logging again.
    Installed = true;
    // A debug token must never attest a shipped build.
    if (!Engine::Application::IsDevelopmentBuild()) {
        Engine::Log::Info("[AppCheckBootstrap] release build: no debug attestation provider installed");
        return;
    }
    try {
        Platform::Backend::AppAttestation::InstallProviderFactory(Platform::Backend::DebugAttestationProviderFactory::Instance());
        Engine::Log::Info("[AppCheckBootstrap] DEBUG attestation provider installed EARLY (AfterCodeLoad) — its debug token is "
                          "kept in the data folder, never logged");
    } catch (const std::exception& error) {
        Engine::Log::Error(std::string("[AppCheckBootstrap] InstallProviderFactory FAILED: ") + error.what() + "\n"
                           + Engine::Log::CurrentStackTrace());
    }
}

void AppCheckBootstrap::ResetForTests() { Installed = false; }

} // namespace Kelvaro::Backend
