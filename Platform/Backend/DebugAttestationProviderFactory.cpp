/*
 * Gives development builds a shared factory whose providers keep their token in the persistent
 * data folder.
 */
#include "Platform/Backend/DebugAttestationProviderFactory.h"

#include "Platform/Backend/BackendError.h"
#include "Platform/Backend/DebugAttestationProvider.h"

#include "Engine/Loop/Application.h"

namespace Platform::Backend {

DebugAttestationProviderFactory& DebugAttestationProviderFactory::Instance()
{
    // Tested on each call, ahead of the static, so a refused call never constructs the factory.
    if (!Engine::Application::IsDevelopmentBuild()) {
        throw BackendError("AttestationError", "the debug attestation provider exists only in a development build");
    }
    static DebugAttestationProviderFactory instance;
    return instance;
}

std::shared_ptr<AttestationProvider> DebugAttestationProviderFactory::CreateProvider()
{
    const std::filesystem::path dataFolder = Engine::Application::PersistentDataPath();
    // Appending the name to an empty folder would give a relative path, and the token would land
    // in the working directory.
    return std::make_shared<DebugAttestationProvider>(dataFolder.empty() ? dataFolder : dataFolder / "debug-attestation-token");
}

} // namespace Platform::Backend
