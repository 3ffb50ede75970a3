#pragma once

#include <optional>
#include <string>

namespace Platform::Android {

// What the install-referrer stand-in answers. The App sets it from --install-referrer; tests set
// each failure path.
struct InstallReferrerSettings {
    // False: building the client fails, as on a device without the store's referrer service.
    bool serviceAvailable = true;
    // The setup result: 0 is OK; the store's other codes mean no referrer is available.
    int responseCode = 0;
    // True: the service disconnects before it answers the setup.
    bool disconnectBeforeSetup = false;
    // The referrer text the store hands back; none when it has none.
    std::optional<std::string> referrer = std::string();
    // False: reading the details fails after an OK setup.
    bool detailsReadable = true;
};

} // namespace Platform::Android
