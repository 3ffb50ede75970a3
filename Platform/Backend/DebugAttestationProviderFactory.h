#pragma once

#include "Platform/Backend/AttestationProviderFactory.h"

namespace Platform::Backend {

// The factory of the debug attestation provider. A debug token must never attest a shipped game,
// so outside a development build the factory refuses to exist.
class DebugAttestationProviderFactory : public AttestationProviderFactory {
public:
    // The one shared factory; throws a BackendError outside a development build.
    static DebugAttestationProviderFactory& Instance();

    std::shared_ptr<AttestationProvider> CreateProvider() override;

private:
    DebugAttestationProviderFactory() = default;
};

} // namespace Platform::Backend
