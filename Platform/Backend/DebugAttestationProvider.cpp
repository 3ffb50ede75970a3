/*
 * Supplies a random token, cached in memory and, when a file is given, reused across runs.
 */
#include "Platform/Backend/DebugAttestationProvider.h"

#include "Engine/Base/Log.h"
#include "Engine/Storage/AtomicFile.h"

#include <random>

namespace Platform::Backend {

namespace {

constexpr std::size_t TokenDigits = 32;

std::string RandomHex()
{
    static constexpr char Hex[] = "0123456789abcdef";
    std::random_device entropy;
    std::string token;
    while (token.size() < TokenDigits) {
        // The mask keeps four bits, an index from 0 to 15, so each draw gives one digit.
        token += Hex[entropy() & 0x0F];
    }
    return token;
}

} // namespace

DebugAttestationProvider::DebugAttestationProvider(std::filesystem::path tokenFile) : _tokenFile(std::move(tokenFile)) {}

std::string DebugAttestationProvider::GetToken()
{
    // Held through loading, so two first callers can't create different tokens.
    std::lock_guard lock(_mutex);
    if (_token.empty()) {
        _token = LoadOrCreate();
    }
    return _token;
}

std::string DebugAttestationProvider::LoadOrCreate()
{
    if (_tokenFile.empty()) {
        return RandomHex();
    }
    // Only the length is checked: a file with an added newline has 33 characters and is replaced.
    if (Engine::AtomicFile::ReadResult stored = Engine::AtomicFile::Read(_tokenFile);
        stored.outcome == Engine::AtomicFile::ReadOutcome::Read && stored.contents.size() == TokenDigits) {
        return stored.contents;
    }
    std::string token = RandomHex();
    std::string error;
    if (!Engine::AtomicFile::Write(_tokenFile, token, error)) {
        Engine::Log::Warning("[AppAttestation] cannot keep the debug token: " + error);
        // A failed write still yields a token, but it lasts only as long as this provider.
        return token;
    }
    Engine::Log::Info("[AppAttestation] debug token made and kept in " + _tokenFile.string() + " (never logged)");
    return token;
}

} // namespace Platform::Backend
