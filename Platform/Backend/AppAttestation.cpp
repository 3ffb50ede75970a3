/*
 * Holds the process's one attestation provider, made by the factory at installation and asked for
 * a token on each request.
 */
#include "Platform/Backend/AppAttestation.h"

#include "Platform/Backend/BackendError.h"

#include <memory>
#include <mutex>

namespace Platform::Backend {

namespace {

std::mutex ProviderMutex;
std::shared_ptr<AttestationProvider> Provider;

} // namespace

void AppAttestation::InstallProviderFactory(AttestationProviderFactory& factory)
{
    std::lock_guard lock(ProviderMutex);
    if (Provider != nullptr) {
        throw BackendError("AttestationError", "an app-attestation provider is already installed");
    }
    // Runs under the lock, so the factory must not call back into this class. A null provider
    // leaves the slot free for another installation.
    Provider = factory.CreateProvider();
}

std::string AppAttestation::CurrentToken()
{
    std::shared_ptr<AttestationProvider> provider;
    {
        std::lock_guard lock(ProviderMutex);
        // The copy keeps the provider alive through an Uninstall on another thread, and GetToken
        // runs without holding the lock.
        provider = Provider;
    }
    return provider != nullptr ? provider->GetToken() : std::string();
}

void AppAttestation::Uninstall()
{
    std::lock_guard lock(ProviderMutex);
    Provider.reset();
}

} // namespace Platform::Backend
