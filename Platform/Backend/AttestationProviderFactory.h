#pragma once

#include "Platform/Backend/AttestationProvider.h"

#include <memory>

namespace Platform::Backend {

// Makes the attestation provider the backend uses once the factory is installed.
class AttestationProviderFactory {
public:
    virtual ~AttestationProviderFactory() = default;
    virtual std::shared_ptr<AttestationProvider> CreateProvider() = 0;
};

} // namespace Platform::Backend
