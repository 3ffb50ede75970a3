#pragma once

#include "Platform/Backend/AttestationProviderFactory.h"

#include <string>

namespace Platform::Backend {

// The app's attestation: once a provider factory is installed, every call carries its token.
class AppAttestation {
public:
    // Throws a BackendError when a factory is already installed (the first one stays).
    static void InstallProviderFactory(AttestationProviderFactory& factory);
    // The current provider's token; empty while no factory is installed.
    static std::string CurrentToken();
    // For tests: back to no provider.
    static void Uninstall();
};

} // namespace Platform::Backend
