#pragma once

#include "Platform/Backend/Functions.h"

namespace Kelvaro::Backend {

// The game server's callable functions, all deployed in one region: every service calls them through here.
class GameFunctions {
public:
    static constexpr const char* Region = "us-central1";

    // The function client of Region, looked up on each use.
    static Platform::Backend::Functions Client();
};

}  // namespace Kelvaro::Backend
