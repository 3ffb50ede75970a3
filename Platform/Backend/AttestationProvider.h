#pragma once

#include <string>

namespace Platform::Backend {

// Gives the token that proves to the server that calls come from this app.
class AttestationProvider {
public:
    virtual ~AttestationProvider() = default;
    // Any thread (the backend worker asks before each call).
    virtual std::string GetToken() = 0;
};

} // namespace Platform::Backend
