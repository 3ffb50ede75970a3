#pragma once

namespace Kelvaro::Backend {

// Installs the backend's app-attestation provider right after the code is loaded, before any
// backend call. Only a development build has a provider to install: the debug one.
class AppCheckBootstrap {
public:
    // The start-up hook of the moment right after the code is loaded; nothing else calls it.
    // Runs its attempt once per process, even when it fails.
    static void InstallProviderFactory();

    // For tests: allows another attempt.
    static void ResetForTests();
};

} // namespace Kelvaro::Backend
