#pragma once

#include "Platform/Backend/AttestationProvider.h"

#include <filesystem>
#include <mutex>
#include <string>

namespace Platform::Backend {

// The development stand-in for device attestation: a random debug token made once per data
// folder and kept there (mode 0600). The token is never written to the log; a developer who
// needs it reads the file.
class DebugAttestationProvider : public AttestationProvider {
public:
    explicit DebugAttestationProvider(std::filesystem::path tokenFile);

    std::string GetToken() override;

private:
    std::string LoadOrCreate();

    std::filesystem::path _tokenFile;
    std::mutex _mutex;
    std::string _token;
};

} // namespace Platform::Backend
